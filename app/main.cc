// apphost <app> [args...]: runs an application's main script in the embedded Node 18.
#include <node.h>
#include <node_version.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/app_path.h"
#include "binding/builtin_modules.h"

static_assert(NODE_MAJOR_VERSION == 18, "apphost builds against Node 18's headers");
static_assert(NODE_MODULE_VERSION == 108, "apphost builds against Node 18's ABI (108)");

namespace {

constexpr int kUsageExitCode = 2;

int RunApp(std::vector<std::string> args) {
  // The runtime links only modules registered before its per-process initialisation.
  host::RegisterBuiltinModules();
  auto init = node::InitializeOncePerProcess(
      args, {node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  for (const std::string& error : init->errors()) std::fprintf(stderr, "apphost: %s\n", error.c_str());
  if (init->early_return()) return init->exit_code();

  std::vector<std::string> errors;
  auto setup = node::CommonEnvironmentSetup::Create(init->platform(), &errors, init->args(),
                                                    init->exec_args());
  for (const std::string& error : errors) std::fprintf(stderr, "apphost: %s\n", error.c_str());
  if (!setup) return 1;

  int exit_code = 0;
  {
    v8::Locker locker(setup->isolate());
    v8::Isolate::Scope isolate_scope(setup->isolate());
    v8::HandleScope handle_scope(setup->isolate());
    v8::Context::Scope context_scope(setup->context());
    // An empty start callback lets the runtime run process.argv[1] as the main module.
    if (!node::LoadEnvironment(setup->env(), node::StartExecutionCallback{}).IsEmpty())
      exit_code = node::SpinEventLoop(setup->env()).FromMaybe(1);
    else
      exit_code = 1;
    node::Stop(setup->env());
  }
  setup.reset();
  node::TearDownOncePerProcess();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: apphost <app.js | app directory> [args...]\n");
    return kUsageExitCode;
  }
  auto script = host::ResolveAppMainScript(argv[1]);
  if (const auto* error = std::get_if<host::AppPathError>(&script)) {
    std::fprintf(stderr, "apphost: %s\n", error->message.c_str());
    return 1;
  }
  std::vector<std::string> args{argv[0], std::get<std::filesystem::path>(script).string()};
  args.insert(args.end(), argv + 2, argv + argc);
  return RunApp(std::move(args));
}
