/*
 * Checks the signal bus by itself, without a scene or engine. Listeners write to a shared list of
 * calls, so each test can compare who was called, in what order and with what value. The cases
 * cover copying, failing handlers, matching by type, and adding and removing subscriptions, both
 * by object and method and by typed callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestSupport.h"
#include "framework/SignalBus.h"

using game::SignalBus;

namespace {

struct StartLevel : game::ISignal {};
struct Finish : game::ISignal {
  bool IsWin = false;
  int AmountOfPoints = 0;
};
struct BigFinish : Finish {};

// Borrows the list of calls, which each test declares first so that it outlives the listener and
// the bus.
struct Listener {
  std::string name;
  std::vector<std::string>* calls;
  void OnStart(StartLevel) { calls->push_back(name + ":start"); }
  // Changes the record it was given.
  void OnFinish(Finish& f) {
    calls->push_back(name + ":" + std::to_string(f.AmountOfPoints));
    f.AmountOfPoints = -1;
  }
  void Throws(Finish) { throw std::runtime_error("handler failed on purpose"); }
};

TEST(SignalBus, DeliversACopyToEveryHandlerInOrderPastAFailingOne) {
  std::vector<std::string> calls;
  Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
  SignalBus bus;
  // The failing handler sits between the other two, so c is reached only if the bus catches the
  // exception and goes on.
  bus.Sub(&a, &Listener::OnFinish).Sub(&b, &Listener::Throws).Sub(&c, &Listener::OnFinish);
  tl::log::startCapture();
  Finish record;
  record.AmountOfPoints = 50;
  bus.Fire(record);
  tl::log::stopCapture();

  // c still hears the record, unchanged by a's edit; the sender's record is untouched too.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:50", "c:50"}));
  EXPECT_EQ(record.AmountOfPoints, 50);
  EXPECT_TRUE(tl::log::capturedContains("handler failed on purpose"));
}

// The type count of 2 is made up of Finish, from the subscription, and BigFinish, from firing it.
TEST(SignalBus, DeliversByExactRecordTypeOnly) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  SignalBus bus;
  bus.Sub(&a, &Listener::OnFinish);
  bus.Fire(BigFinish{});
  EXPECT_TRUE(calls.empty()) << "a handler under the base type is not called";
  // Firing a type nobody subscribed to leaves an empty list behind.
  EXPECT_EQ(bus.typeCount(), 2u);
  EXPECT_TRUE(bus.GetList(typeid(BigFinish)).empty());
}

// A subscription is identified by object and method together. Adding it twice calls it twice, and
// one UnSub takes both away.
TEST(SignalBus, UnSubRemovesEveryDuplicateOfTheSameObjectAndMethodOnly) {
  std::vector<std::string> calls;
  Listener a{"a", &calls}, other{"other", &calls};
  SignalBus bus;
  bus.Sub(&a, &Listener::OnStart).Sub(&a, &Listener::OnStart);
  bus.Fire(StartLevel{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a:start", "a:start"}));

  calls.clear();
  bus.UnSub(&other, &Listener::OnStart);  // same class, different object: nothing goes
  bus.Fire(StartLevel{});
  EXPECT_EQ(calls.size(), 2u);

  calls.clear();
  bus.UnSub(&a, &Listener::OnStart);
  bus.Fire(StartLevel{});
  EXPECT_TRUE(calls.empty());
}

// The two ways of making a callback give equal subscriptions, so a is subscribed twice around b.
TEST(SignalBus, ATypedCallbackSubscribesItsTargetAndMethodUnderItsRecordType) {
  std::vector<std::string> calls;
  Listener a{"a", &calls}, b{"b", &calls};
  SignalBus bus;
  game::SignalCallback<Finish> callback = game::makeSignalCallback(&a, &Listener::OnFinish);
  bus.Sub(callback).Sub(&b, &Listener::OnFinish).Sub(game::SignalCallback<Finish>::of(&a, &Listener::OnFinish));
  Finish record;
  record.AmountOfPoints = 7;
  bus.Fire(record);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a:7"})) << "in order, each with its own copy";
  EXPECT_TRUE(bus.GetList(typeid(BigFinish)).empty());

  // The same subscription as by target and method: either form removes it.
  calls.clear();
  // Removes both of a's entries at once, leaving b alone.
  bus.UnSub(&a, &Listener::OnFinish);
  bus.Fire(record);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:7"}));
  calls.clear();
  // Only b is subscribed at this point; a is added and b removed, so the next record reaches a
  // alone.
  bus.Sub(callback).UnSub(game::makeSignalCallback(&b, &Listener::OnFinish));
  bus.Fire(record);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:7"}));
}

TEST(SignalBus, ClearDropsEverySubscription) {
  std::vector<std::string> calls;
  Listener a{"a", &calls};
  SignalBus bus;
  bus.Sub(&a, &Listener::OnStart);
  // The bus can still be fired afterwards; it just has no one to call.
  bus.Dispose();
  bus.Fire(StartLevel{});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
