// accessibility_bench: DumpTreeAsText of a 100,000-node tree 20 levels deep, against the
// project's JSON writer writing a value tree of the same nodes; then opening a locale pack of
// 10,000 texts and looking each one up. Prints the times and the ratio; sets no goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/paired_stats.h"
#include "native/accessibility_tree_dump.h"
#include "platform/content/resources/resource_pack.h"
#include "platform/content/resources/resource_pack_writer.h"
#include "platform/tasks/files/file_system.h"
#include "platform/tasks/files/temp_directory.h"
#include "platform/tasks/formats/json_writer.h"
#include "platform/tasks/formats/value.h"
#include "platform/ui/views/accessibility_node.h"
#include "tests/support/test_accessibility_node.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cap that ends the growth: a full tree of this fan-out and depth would be far larger.
constexpr int kNodes = 100000;
constexpr int kDepth = 20;
constexpr int kFanOut = 5;
constexpr int kRounds = 5;
constexpr uint32_t kTexts = 10000;

using Node = host::testing::TestAccessibilityNode;

// Depth first, up to kFanOut children each and kDepth levels, until kNodes exist.
Node* Grow(std::vector<std::unique_ptr<Node>>& all, int depth, int& maximum_depth) {
  // The id is the node's index in the vector, so the root is 0.
  const int id = static_cast<int>(all.size());
  all.push_back(std::make_unique<Node>(ui::AccessibilityNodeData{
      id, id % 3 == 0 ? "button" : "text", "Node " + std::to_string(id), {{"focusable", "true"}}}));
  // Stays valid while the vector grows, because only the owning pointers move, not the nodes.
  Node* const node = all.back().get();
  maximum_depth = std::max(maximum_depth, depth);
  // The size is tested again for each child, since the recursion adds nodes. The first branch runs
  // to the full depth, and a complete subtree of 8 levels already takes 97,656 nodes, so the nodes
  // near the root end up with a single child.
  for (int i = 0; i < kFanOut && depth + 1 < kDepth && static_cast<int>(all.size()) < kNodes; ++i) {
    node->children.push_back(Grow(all, depth + 1, maximum_depth)->handle());
  }
  return node;
}

// Copies the id, role, name and children of each node; the "focusable" attribute is left out, so
// the JSON text does not contain it.
tasks::Value ToValue(const Node& node) {
  tasks::Value::Dictionary record;
  const ui::AccessibilityNodeData& data = node.GetData();
  record.Set("id", tasks::Value(data.id));
  record.Set("role", tasks::Value(data.role));
  record.Set("name", tasks::Value(data.name));
  tasks::Value::List children;
  for (const ui::NativeAccessible child : node.children) {
    // Going back from the handle to the test node by a static cast holds because Grow makes every
    // child as a Node.
    children.Append(ToValue(
        *static_cast<const Node*>(ui::AccessibilityNode::FromNativeAccessible(child)->delegate())));
  }
  record.Set("children", tasks::Value(std::move(children)));
  return tasks::Value(std::move(record));
}

template <typename Work>
double MedianMilliseconds(Work work) {
  std::vector<double> times;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return ::bench::Median(std::move(times));
}

}  // namespace

int main() {
  std::vector<std::unique_ptr<Node>> all;
  int maximum_depth = 0;
  const Node* const root = Grow(all, 0, maximum_depth);
  std::vector<host::TreeFilter> filters;
  host::AddTreeFilters(&filters, "role=*,name=*", 0);
  host::AddTreeFilters(&filters, "*", 1);
  host::AddTreeFilters(&filters, "id=*", 2);

  size_t dump_size = 0;
  // The filters are built beforehand, so only the dump is timed; keeping the size also gives the
  // report its byte count.
  const double dump = MedianMilliseconds(
      [&] { dump_size = host::DumpTreeAsText(root->node(), 0, filters).size(); });
  // Built outside the timed work, so that the JSON figure covers writing alone.
  const tasks::Value tree = ToValue(*root);
  std::string json;
  const double write = MedianMilliseconds([&] {
    if (!tasks::WriteJson(tree, &json, 200)) std::fprintf(stderr, "JSON writer refused\n");
  });
  // Depth counts from 0 at the root, so a deepest node at 19 means 20 levels.
  std::printf("tree of %zu nodes, %d levels\n", all.size(), maximum_depth + 1);
  std::printf("  DumpTreeAsText      %8.2f ms  (%zu bytes)\n", dump, dump_size);
  std::printf("  JSON writer         %8.2f ms  (%zu bytes)\n", write, json.size());
  // Above 1 the dump is the slower of the two.
  std::printf("  dump / JSON         %8.2f\n", dump / write);

  std::map<uint32_t, std::string> texts;
  // Identifiers run 100, 103, 106 up to 30,097, leaving gaps between them.
  for (uint32_t id = 0; id < kTexts; ++id)
    texts[id * 3 + 100] = "Text number " + std::to_string(id);
  tasks::TempDirectory directory;
  if (!directory.Create()) return 1;
  const tasks::FilePath path = directory.path().Append("locale.pak");
  if (!tasks::WriteFile(path, content::EncodeResourcePack(texts))) return 1;
  std::unique_ptr<content::ResourcePack> pack;
  // From the second round on, the time includes releasing the pack of the round before. The last
  // pack loaded serves the lookups.
  const double open = MedianMilliseconds([&] { pack = content::ResourcePack::Load(path); });
  if (!pack) return 1;
  size_t found = 0;
  const double lookups = MedianMilliseconds([&] {
    // Reset in each round: a running total over 5 rounds would reach 50,000 and fail the final
    // comparison.
    found = 0;
    for (const auto& [id, text] : texts) found += pack->Get(id).has_value() ? 1 : 0;
  });
  std::printf("locale pack of %u texts\n", kTexts);
  std::printf("  open and check      %8.3f ms\n", open);
  // Milliseconds times 1e6 are nanoseconds: 2 ms for 10,000 lookups gives 200 ns each.
  std::printf("  10,000 lookups      %8.3f ms  (%.1f ns per lookup, %zu found)\n", lookups,
              lookups * 1e6 / kTexts, found);
  // The exit status depends on every text being found, not on the times.
  return found == kTexts ? 0 : 1;
}
