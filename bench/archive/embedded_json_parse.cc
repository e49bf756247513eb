/*
 * The timing happens inside a generated script, so only JSON.parse and its type check sit between
 * the clock reads, not the file read or the crossing from C++. The script leaves its median in a
 * global, which the C++ side reads back once the event loop has drained. The runtime is brought up
 * process first, then environment, and taken down in the reverse order.
 */
#include "bench/archive/embedded_json_parse.h"

#include <node.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

namespace bench {

using v8::Local;

std::optional<double> TimeEmbeddedJsonParse(const std::string& program,
                                            const std::string& json_path, int runs) {
  std::unique_ptr<node::InitializationResult> init = node::InitializeOncePerProcess(
      {program}, {node::ProcessInitializationFlags::kNoPrintHelpOrVersionOutput});
  for (const std::string& error : init->errors()) {
    std::fprintf(stderr, "archive_bench: %s\n", error.c_str());
  }
  if (init->early_return()) {
    return std::nullopt;
  }
  std::vector<std::string> errors;
  std::unique_ptr<node::CommonEnvironmentSetup> setup = node::CommonEnvironmentSetup::Create(
      init->platform(), &errors, init->args(), init->exec_args());
  for (const std::string& error : errors) {
    std::fprintf(stderr, "archive_bench: %s\n", error.c_str());
  }
  if (!setup) {
    return std::nullopt;
  }
  // The path goes in as a JSON string literal, which is also a valid script literal.
  const std::string script =
      "const text = require('fs').readFileSync(" + nlohmann::json(json_path).dump() +
      ", 'utf8');\n"
      "const times = [];\n"
      "for (let i = 0; i < " +
      std::to_string(runs) +
      "; ++i) {\n"
      "  const start = process.hrtime.bigint();\n"
      "  if (typeof JSON.parse(text) !== 'object') throw new Error('not parsed');\n"
      "  times.push(Number(process.hrtime.bigint() - start));\n"
      "}\n"
      "times.sort((a, b) => a - b);\n"
      "globalThis.medianNanoseconds = times[times.length >> 1];\n";
  // Stays empty if the script throws, the loop ends with a nonzero code or the global is not a
  // number, as with `runs` of 0, where the median is undefined.
  std::optional<double> seconds;
  {
    // The lock, scopes and handles live in this block so that they are gone before `setup` frees
    // the isolate.
    v8::Isolate* isolate = setup->isolate();
    v8::Locker locker(isolate);
    v8::Isolate::Scope isolate_scope(isolate);
    v8::HandleScope handle_scope(isolate);
    const Local<v8::Context> context = setup->context();
    v8::Context::Scope context_scope(context);
    // An empty result from the event loop counts as exit code 1, a failure.
    if (!node::LoadEnvironment(setup->env(), script.c_str()).IsEmpty() &&
        node::SpinEventLoop(setup->env()).FromMaybe(1) == 0) {
      Local<v8::Value> median;
      if (context->Global()
              ->Get(context, v8::String::NewFromUtf8Literal(isolate, "medianNanoseconds"))
              .ToLocal(&median) &&
          median->IsNumber()) {
        seconds = median.As<v8::Number>()->Value() / 1e9;
      }
    }
    node::Stop(setup->env());
  }
  // The environment uses the process-wide platform, so it must go before that is torn down.
  setup.reset();
  node::TearDownOncePerProcess();
  return seconds;
}

}  // namespace bench
