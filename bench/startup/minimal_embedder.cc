// minimal_embedder <script> [args...]: the smallest embedder of the same libnode, for
// comparison with apphost: the runtime's own environment set-up, the script as the main
// module, and the runtime's own loop until it has nothing left to do.
#include <node.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  const std::unique_ptr<node::InitializationResult> init = node::InitializeOncePerProcess(
      args, {node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  for (const std::string& error : init->errors()) std::fprintf(stderr, "%s\n", error.c_str());
  if (init->early_return()) return init->exit_code();

  std::vector<std::string> errors;
  std::unique_ptr<node::CommonEnvironmentSetup> setup = node::CommonEnvironmentSetup::Create(
      init->platform(), &errors, init->args(), init->exec_args());
  for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
  if (!setup) return 1;

  int exit_code = 1;
  {
    const v8::Locker locker(setup->isolate());
    const v8::Isolate::Scope isolate_scope(setup->isolate());
    const v8::HandleScope handle_scope(setup->isolate());
    const v8::Context::Scope context_scope(setup->context());
    if (!node::LoadEnvironment(setup->env(), node::StartExecutionCallback{}).IsEmpty()) {
      exit_code = node::SpinEventLoop(setup->env()).FromMaybe(1);
    }
    node::Stop(setup->env());
  }
  setup.reset();
  node::TearDownOncePerProcess();
  return exit_code;
}
