// bare_embedder <script> [args...]: the runtime's own main (node::Start) on the same libnode:
// the bare anchor for start-up memory, with nothing of an embedder's own set-up.
#include <node.h>

int main(int argc, char** argv) { return node::Start(argc, argv); }
