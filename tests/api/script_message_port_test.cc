/*
 * Drives message ports from script and checks what their listeners write to a shared log. Posts
 * only queue work: a test acts in script, calls Deliver to run the message loop, and compares the
 * returned log, which Deliver empties for the next step. The cases go from queueing and closing to
 * transferring ports, refused posts, garbage collection and two contexts that answer each other.
 * Port names give the pair and the side, so a2 is port2 of pair a.
 */
#include "api/script_message_port.h"

#include <gtest/gtest.h>

#include <string>

#include "binding/script_dictionary_access.h"
#include "binding/serialize_value.h"
#include "platform/script/string_conversion.h"
#include "platform/tasks/loop/message_loop.h"
#include "platform/tasks/loop/run_loop.h"
#include "tests/support/script_test_engine.h"

namespace host {
namespace {

class ScriptMessagePortTest : public testing::ScriptTest {
 protected:
  void SetUp() override {
    const script::ScriptDictionary exports(isolate(), v8::Object::New(isolate()));
    ASSERT_TRUE(
        ScriptDictionarySetMethod(exports, "createPair", 10, &ScriptMessagePort::CreatePortPair));
    SetGlobal("channel", exports.GetHandle());
    // Ports get EventEmitter's methods by way of their shared prototype, so watch can listen and
    // what a port emits reaches the log. A message 0 that carries one port is logged as 'f2 0 +1',
    // a close as 'h1 close'.
    ASSERT_EQ(Eval(R"(
      globalThis.log = [];
      globalThis.pair = (name) => {
        const pair = channel.createPair();
        Object.setPrototypeOf(Object.getPrototypeOf(pair.port1),
                              require('events').EventEmitter.prototype);
        watch(name + '1', pair.port1);
        watch(name + '2', pair.port2);
        return pair;
      };
      globalThis.watch = (name, port) => {
        port.on('message', (event) => log.push(name + ' ' + JSON.stringify(event.data) +
                                               (event.ports.length ? ' +' + event.ports.length : '')));
        port.on('close', () => log.push(name + ' close'));
      };
      true)"),
              "true");
  }

  // Runs the posted deliveries, then hands out the log and empties it.
  std::string Deliver() {
    tasks::RunLoop().RunUntilIdle();
    const std::string seen = Eval("log.join('|')");
    // The array is emptied in place because the two-context test shares this same array with its
    // sandbox.
    Run("log.length = 0;");
    return seen;
  }

  tasks::MessageLoop loop_;
};

TEST_F(ScriptMessagePortTest, AnUnstartedPortQueuesUntilStartThenDeliversInOrder) {
  EXPECT_EQ(Eval("const a = pair('a'); a.port1.postMessage({n: 1}); a.port1.postMessage([2]);"
                 "log.length"),
            "0");
  EXPECT_EQ(Deliver(), "");
  // The second start must not deliver the queue again: three messages were posted and three lines
  // are expected, the queued two first.
  Run("a.port2.start(); a.port2.start(); a.port1.postMessage('three');");
  EXPECT_EQ(Eval("log.length"), "0");  // never inside the sender's call
  EXPECT_EQ(Deliver(), "a2 {\"n\":1}|a2 [2]|a2 \"three\"");
  // Replies go the other way once that side starts.
  Run("a.port2.postMessage('back'); a.port1.start();");
  EXPECT_EQ(Deliver(), "a1 \"back\"");
}

TEST_F(ScriptMessagePortTest, CloseIsSeenOnceOnBothSides) {
  // b1 closes with one message on its way. That message still arrives before b2 hears the close,
  // while the second close and the later post leave no trace.
  Run("const b = pair('b'); b.port2.start(); b.port1.postMessage('last'); b.port1.close();"
      " b.port1.close(); b.port1.postMessage('dropped');");
  EXPECT_EQ(Deliver(), "b1 close|b2 \"last\"|b2 close");
  Run("b.port2.close(); b.port2.start();");
  EXPECT_EQ(Deliver(), "");
  // Closed before it was ever started: still one close event.
  Run("const c = pair('c'); c.port1.close();");
  EXPECT_EQ(Deliver(), "c1 close");
}

TEST_F(ScriptMessagePortTest, ATransferredPortMovesWithItsQueuedMessages) {
  // The string waits in e2 when that port is sent over channel d. The old e.port2 object is spent
  // from then on: its post and its start do nothing.
  Run("const d = pair('d'); const e = pair('e');"
      "e.port1.postMessage('queued before the move');"
      "d.port2.on('message', (event) => { globalThis.moved = event.ports[0]; });"
      "d.port2.start(); d.port1.postMessage({carrying: true}, [e.port2]);"
      "e.port2.postMessage('ignored'); e.port2.start();");
  EXPECT_EQ(Deliver(), "d2 {\"carrying\":true} +1");
  EXPECT_EQ(Eval("Object.getPrototypeOf(moved) === Object.getPrototypeOf(d.port1)"), "true");
  Run("watch('moved', moved); e.port1.postMessage('after'); moved.start();"
      "moved.postMessage('from the moved port'); e.port1.start();");
  EXPECT_EQ(Deliver(),
            "moved \"queued before the move\"|moved \"after\"|e1 \"from the moved port\"");
  Run("e.port1.close();");
  // The peer's close follows the port to its new object; the old one, still watched as e2, logs
  // nothing.
  EXPECT_EQ(Deliver(), "e1 close|moved close");
}

TEST_F(ScriptMessagePortTest, BadPostsThrowAndSendNothing) {
  // Prepares one closed port, h1, and one already transferred, i1, for the cases below. Starting
  // f2 makes sure that a message sent by mistake would show in the log.
  Run("const f = pair('f'); const g = pair('g'); const h = pair('h'); h.port1.close();"
      "const i = pair('i'); f.port1.postMessage(0, [i.port1]); f.port2.start();");
  EXPECT_EQ(Deliver(), "h1 close|f2 0 +1");
  // Argument positions count from 1, with 0 for the object the method is called on; ports in the
  // list count from 0. So a transfer list of 5 fails at index 2, and [g.port1, f.port1] fails at
  // port index 1.
  struct Case {
    const char* post;
    std::string error;
  } const cases[] = {
      {"f.port1.postMessage()", "TypeError: postMessage needs a value to send"},
      {"f.port1.postMessage(1, 5)", "TypeError: Cannot convert the argument at index 2"},
      {"f.port1.postMessage(1, [g.port1, {}])",
       "TypeError: Cannot convert the argument at index 2"},
      {"f.port1.postMessage(1, undefined)", "TypeError: Cannot convert the argument at index 2"},
      {"f.port1.postMessage(1, [g.port1, f.port1])",
       "Error: Port at index 1 is the port the message is posted on"},
      {"f.port1.postMessage(1, [f.port2])",
       "TypeError: Port at index 0 is the other end of the sending port's channel"},
      {"f.port1.postMessage(1, [g.port1, g.port1])",
       "Error: Port at index 1 cannot be transferred: it is listed more than once."},
      {"f.port1.postMessage(1, [g.port1, h.port1])",
       "Error: Port at index 1 cannot be transferred: it is closed or was already transferred."},
      {"f.port1.postMessage(1, [i.port1])",
       "Error: Port at index 0 cannot be transferred: it is closed or was already transferred."},
      {"f.port1.postMessage(() => 1, [g.port1])", "Error: " + std::string(kCloneErrorMessage)},
      {"f.port1.postMessage(Symbol('s'))", "Error: " + std::string(kCloneErrorMessage)},
      // A port is sent in the transfer list, never as a value.
      {"f.port1.postMessage(g.port1)", "Error: " + std::string(kCloneErrorMessage)},
      {"f.port1.postMessage({get a() { throw new TypeError('mine'); }})", "TypeError: mine"},
      {"f.port1.postMessage.call({}, 1)", "TypeError: Cannot convert the argument at index 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Eval(std::string("try { ") + c.post + "; 'sent' } catch (e) { String(e) }"), c.error)
        << c.post;
  }
  // f2 is listening, so an empty log shows that no refused post sent anything.
  EXPECT_EQ(Deliver(), "");
  // No port was touched: g.port1 still travels and works.
  Run("f.port1.postMessage('now', [g.port1]); g.port2.start();");
  EXPECT_EQ(Deliver(), "f2 \"now\" +1");
}

TEST_F(ScriptMessagePortTest, AStartedPortNoScriptHoldsStillReceives) {
  // Only port1 leaves the function, so after the collection the started port2 has to survive
  // without a script reference to it.
  Run("globalThis.sender = (() => { const p = pair('j'); p.port2.start(); return p.port1; })();");
  CollectGarbage();
  DrainPlatformTasks();
  Run("sender.postMessage('still here');");
  EXPECT_EQ(Deliver(), "j2 \"still here\"");
  // An unstarted port that nobody holds is collected, and its peer learns of it.
  Run("globalThis.lonely = (() => { const p = pair('k'); p.port1.start(); return p.port1; })();");
  // This time port1 is started and port2 is not, so the collection takes port2 and k1 logs the
  // close.
  CollectGarbage();
  DrainPlatformTasks();
  EXPECT_EQ(Deliver(), "k1 close");
}

// Two contexts whose ports take turns: each message arrives in its port's own context, and
// taking turns leaves nothing behind that a collection cannot free.
TEST_F(ScriptMessagePortTest, PortsOfTwoContextsTakingTurnsStayInTheirOwnContext) {
  v8::Local<v8::Value> other_global;
  ASSERT_TRUE(Run("const vm = require('vm');"
                  "globalThis.EventEmitter = require('events').EventEmitter;"
                  "globalThis.sandbox = vm.createContext({log, EventEmitter});"
                  "vm.runInContext('globalThis', sandbox)")
                  .ToLocal(&other_global));
  const v8::Local<v8::Context> other =
      other_global.As<v8::Object>()->GetCreationContext().ToLocalChecked();
  // With one context for both, the prototype checks below would prove nothing.
  ASSERT_NE(other, context());
  {
    const v8::Context::Scope other_scope(other);
    const script::ScriptDictionary exports(isolate(), v8::Object::New(isolate()));
    ASSERT_TRUE(
        ScriptDictionarySetMethod(exports, "createPair", 10, &ScriptMessagePort::CreatePortPair));
    ASSERT_TRUE(other->Global()
                    ->Set(other, script::StringToScript(isolate(), "channel"), exports.GetHandle())
                    .FromMaybe(false));
  }
  // The same set-up in both: each receiver hands the next turn to the other context's port, and
  // an event or a port list built in another context would have another prototype; each message
  // has a port list of its own.
  Run(R"(
    globalThis.listen = `(tag, peer) => {
      const pair = channel.createPair();
      Object.setPrototypeOf(Object.getPrototypeOf(pair.port1), EventEmitter.prototype);
      let lastPorts = null;
      pair.port2.on('message', (event) => {
        const own = Object.getPrototypeOf(event) === Object.prototype &&
                    Object.getPrototypeOf(event.ports) === Array.prototype &&
                    event.ports.length === 0 && event.ports !== lastPorts;
        lastPorts = event.ports;
        log.push(tag + ' ' + JSON.stringify(event.data) + (own ? '' : ' foreign'));
        if (event.data.turn < last) peer().postMessage({turn: event.data.turn + 1});
      });
      pair.port2.start();
      return pair.port1;
    }`;
    globalThis.mainSender = eval(listen)('main', () => otherSender);
    globalThis.otherSender = vm.runInContext(listen, sandbox)('other', () => mainSender);
    sandbox.mainSender = mainSender;)");
  const auto take_turns = [this](int turns) {
    // Each side reads last from its own global, so both are set. For 4 turns last is 3: turns 0 to
    // 2 are answered and turn 3 is not, which makes four messages.
    Run("globalThis.last = sandbox.last = " + std::to_string(turns - 1) +
        "; mainSender.postMessage({turn: 0});");
    // One run covers the whole exchange, as each reply is posted while the loop is still running.
    tasks::RunLoop().RunUntilIdle();
  };
  take_turns(4);
  EXPECT_EQ(Deliver(), "main {\"turn\":0}|other {\"turn\":1}|main {\"turn\":2}|other {\"turn\":3}");
  // The first turns have already created what is made once, so the baseline holds it and the
  // comparison shows growth per turn.
  CollectGarbage();
  v8::HeapStatistics before;
  isolate()->GetHeapStatistics(&before);
  take_turns(4000);
  EXPECT_EQ(Eval("log.length"), "4000");
  EXPECT_EQ(Eval("log.filter((line) => line.endsWith('foreign')).length"), "0");
  // The 4000 logged lines must go before the collection, or they would count as growth.
  Run("log.length = 0;");
  CollectGarbage();
  v8::HeapStatistics after;
  isolate()->GetHeapStatistics(&after);
  // A compiled emitter kept per turn would come to some megabytes here.
  EXPECT_LT(after.used_heap_size(), before.used_heap_size() + 1024 * 1024);
}

}  // namespace
}  // namespace host
