/*
 * Checks two readers that turn touches into drag signals: InputReaderBase, which follows one
 * finger and draws an anchor after it, and CommonInputReader, which also reports the distance from
 * the press. Input reaches them by two paths: a scripted finger state that advances with the
 * frames, and down and up events sent by key. A test therefore scripts the touch, runs a frame and
 * then sends the event. Drags are raised per physics step, and SetUp makes a step as long as a
 * frame so that they can be counted.
 */
#include <cmath>
#include <vector>

#include "../GameTestFixture.h"
#include "TouchInputRig.h"
#include "characters/CommonInputReader.h"
#include "characters/InputReaderBase.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace characters_test {
namespace {

using engine::Vector2;

class InputReaderTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // One physics step per frame.
    engine::Time::SetFixedDeltaTime(static_cast<float>(FrameSeconds));
    touches.Attach(GameEngine());
  }
  void TearDown() override {
    // The reverse of SetUp: the touch rig lets go while the engine it was attached to still
    // exists.
    touches.Detach();
    GameTestFixture::TearDown();
  }

  // The default keys fill gaps only, so a caller's own _downEventKey is kept. The reader is
  // returned uninitialized, which lets a test attach listeners before Initialize when that
  // matters.
  template <class Reader>
  Reader* MakeReader(const std::string& name, engine::Json fields = engine::Json::object()) {
    Reader* reader = CreateWith<Reader>(name);
    if (!fields.contains("_downEventKey")) fields["_downEventKey"] = EventKeys::GameDefaultPointerDown;
    if (!fields.contains("_upEventKey")) fields["_upEventKey"] = EventKeys::GameDefaultPointerUp;
    for (const std::string& e : ApplyFields(reader, fields)) ADD_FAILURE() << e;
    return reader;
  }

  // Records every signal of a finger-following reader.
  struct BaseRecord {
    std::vector<DragInfo> drags;
    int downs = 0;
    int ups = 0;
  };
  // The handlers hold a reference to the record, so it has to outlive the signals of the reader.
  static void Listen(InputReaderBase* reader, BaseRecord& record) {
    reader->OnDrag.Subscribe([&record](const DragInfo& info) { record.drags.push_back(info); });
    reader->OnPointerDownEvent.Subscribe([&record] { ++record.downs; });
    reader->OnPointerUpEvent.Subscribe([&record] { ++record.ups; });
  }

  // The finger goes down at `at` and the input area reports the press.
  void PressAndReport(int finger, Vector2 at) {
    // The frame between the two steps matters: the reader takes its anchor when the event arrives,
    // so the scripted finger must already be in place by then.
    touches.script.Press(finger, at);
    RunFrame();
    TouchInputRig::SendDown();
  }

  TouchInputRig touches;

 private:
};

TEST_F(InputReaderTest, HoldingStillDragsEveryStepWithZeroOffset) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);

  PressAndReport(0, {120, 300});
  EXPECT_TRUE(reader->IsDrag());
  EXPECT_EQ(record.downs, 1);
  EXPECT_EQ(reader->Anchor(), Vector2(120, 300));
  // The frame of the press adds no drag, since it ran before the down event; six frames give
  // exactly six.
  RunFrames(6);
  ASSERT_EQ(record.drags.size(), 6u) << "one drag per physics step";
  for (const DragInfo& drag : record.drags) {
    EXPECT_EQ(drag.Offset, Vector2(0.f));
    // A zero offset has no direction, so a zero vector is expected rather than the result of
    // dividing by a zero length.
    EXPECT_EQ(drag.Direction, Vector2(0.f));
  }
}

struct DecayCase {
  // The share of the remaining offset that the anchor closes in each step: 0 leaves the anchor
  // where it is, 1 closes the gap in one step.
  float coefficient;
  const char* name;
};

class InputReaderDecayTest : public InputReaderTest, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(InputReaderDecayTest, HeldOffsetFadesAsTheAnchorCatchesUp) {
  const float c = GetParam().coefficient;
  auto* reader = MakeReader<InputReaderBase>("CrowdInput", {{"_coefficientOfConvergence", c}});
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);

  PressAndReport(0, {100, 100});
  touches.script.MoveTo(0, {200, 100});
  RunFrames(60);
  ASSERT_EQ(record.drags.size(), 60u);
  for (size_t i = 0; i < record.drags.size(); ++i) {
    // The drag is raised before the anchor moves, so step 0 carries the full 100. With 0.1 the
    // offsets run 100, 90, 81. With 1 they are 100 and then 0, as pow(0, 0) is 1.
    const float expected = 100.f * std::pow(1.f - c, static_cast<float>(i));
    // The fixed part of the tolerance serves offsets near zero, and the relative part absorbs
    // float error that builds up over the steps.
    EXPECT_NEAR(record.drags[i].Offset.x, expected, 1e-3f + expected * 1e-4f) << "step " << i;
    EXPECT_FLOAT_EQ(record.drags[i].Offset.y, 0.f);
    // Once the offset has faded to almost nothing its direction is no longer meaningful, so it
    // goes unchecked.
    if (expected > 1e-3f) {
      EXPECT_EQ(record.drags[i].Direction, Vector2(1, 0)) << "step " << i;
    }
  }
}

// The values include both ends of the accepted range, 0 and 1. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Coefficients, InputReaderDecayTest,
                         ::testing::Values(DecayCase{0.0125f, "Default"}, DecayCase{0.1f, "Fast"},
                                           DecayCase{0.f, "NeverCatchesUp"}, DecayCase{1.f, "CatchesUpAtOnce"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputReaderTest, DefaultCoefficientLeavesAboutHalfOfAHeldOffsetAfterOneSecondAtFiftySteps) {
  // Replaces the step chosen in SetUp, so one second holds about 50 steps whatever the frame
  // length is.
  engine::Time::SetFixedDeltaTime(0.02f);
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);
  PressAndReport(0, {0, 0});
  touches.script.MoveTo(0, {100, 0});
  RunFrames(3);
  // Drops the drags made while the finger was arriving, so that front() and back() both belong to
  // the same steady decay.
  record.drags.clear();
  RunSeconds(1.0);
  ASSERT_NEAR(static_cast<double>(record.drags.size()), 50.0, 1.0);
  // Fifty drags span 49 anchor steps, and 0.9875 to the power of 49 is about 0.54. The tolerance
  // also covers one drag more or less.
  EXPECT_NEAR(record.drags.back().Offset.x / record.drags.front().Offset.x, 0.53f, 0.02f);
}

TEST_F(InputReaderTest, LiftingTheFingerEndsTheDrag) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);
  PressAndReport(0, {50, 50});
  RunFrames(3);

  // The finger is lifted in the script and a frame is run before the up event, so the reader
  // already sees the lift when the event arrives.
  touches.script.Release(0);
  RunFrame();
  TouchInputRig::SendUp();
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_EQ(record.ups, 1);
  const size_t drags = record.drags.size();
  RunFrames(5);
  EXPECT_EQ(record.drags.size(), drags) << "no drags after the release";
}

TEST_F(InputReaderTest, SecondFingerTakesOverWhenTheTrackedOneIsLifted) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  EXPECT_EQ(reader->CurrentFingerId(), 0);

  // The second finger lands: its down report is ignored while dragging.
  touches.script.Press(1, {400, 100});
  RunFrame();
  TouchInputRig::SendDown();
  EXPECT_EQ(record.downs, 1);
  EXPECT_EQ(reader->CurrentFingerId(), 0);

  touches.script.Release(0);
  RunFrame();
  TouchInputRig::SendUp();
  EXPECT_TRUE(reader->IsDrag()) << "another finger is still down";
  EXPECT_EQ(record.ups, 0);
  EXPECT_EQ(reader->CurrentFingerId(), 1);
  // The anchor jumps to the new finger. Had it stayed near finger 0, the change of finger would
  // show up as a sudden drag of about 300.
  EXPECT_EQ(reader->Anchor(), Vector2(400, 100));

  // The drag now follows the second finger.
  touches.script.MoveTo(1, {300, 100});
  record.drags.clear();
  RunFrame();
  ASSERT_EQ(record.drags.size(), 1u);
  // Measured from the new anchor: 300 - 400 = -100. From the old one near 100 it would be about
  // +200, a pull in the opposite direction.
  EXPECT_FLOAT_EQ(record.drags[0].Offset.x, -100.f);

  touches.script.Release(1);
  RunFrame();
  TouchInputRig::SendUp();
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_EQ(record.ups, 1);
}

TEST_F(InputReaderTest, LiftingAnUntrackedFingerKeepsTheDragOnTheTrackedOne) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  PressAndReport(0, {100, 100});
  touches.script.Press(1, {400, 100});
  RunFrame();
  touches.script.Release(1);
  RunFrame();
  // The up event names no finger, so it must not be taken as the end of the drag while finger 0 is
  // still held.
  TouchInputRig::SendUp();
  EXPECT_TRUE(reader->IsDrag());
  EXPECT_EQ(reader->CurrentFingerId(), 0);
}

TEST_F(InputReaderTest, DownWhileDraggingChangesNothing) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  touches.script.MoveTo(0, {180, 140});
  RunFrame();
  // Read after the frame because the anchor has already crept towards the finger; comparing with
  // the press point would fail even without a reset.
  const Vector2 anchor = reader->Anchor();
  TouchInputRig::SendDown();
  EXPECT_EQ(record.downs, 1);
  EXPECT_EQ(reader->Anchor(), anchor) << "the anchor is not reset";
  EXPECT_TRUE(reader->IsDrag());
}

TEST_F(InputReaderTest, ReadsOnlyItsOwnKeys) {
  auto* crowd = MakeReader<InputReaderBase>("CrowdInput");
  auto* boxing = MakeReader<InputReaderBase>(
      "BoxingInput", {{"_downEventKey", EventKeys::GameBoxingPointerDown}, {"_upEventKey", EventKeys::GameBoxingPointerUp}});
  crowd->Initialize();
  boxing->Initialize();
  // One finger serves both readers and stays down throughout, so the event key alone decides which
  // of them reacts.
  touches.script.Press(0, {10, 10});
  RunFrame();
  TouchInputRig::SendDown(EventKeys::GameBoxingPointerDown);
  EXPECT_TRUE(boxing->IsDrag());
  EXPECT_FALSE(crowd->IsDrag());
  TouchInputRig::SendDown();
  // The boxing drag ends although the script still holds the finger down: with a single finger,
  // the up event is enough.
  TouchInputRig::SendUp(EventKeys::GameBoxingPointerUp);
  EXPECT_FALSE(boxing->IsDrag());
  EXPECT_TRUE(crowd->IsDrag());
}

TEST_F(InputReaderTest, WithoutDragCalculationThePressIsTrackedButNoDragsAreRaised) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput", {{"_shouldCalculateDragging", false}});
  reader->Initialize();
  BaseRecord record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  touches.script.MoveTo(0, {200, 100});
  // The finger is 100 away from the press, which would give a drag in each of these steps if
  // dragging were calculated.
  RunFrames(5);
  EXPECT_TRUE(reader->IsDrag());
  EXPECT_EQ(record.downs, 1);
  EXPECT_TRUE(record.drags.empty());
}

TEST_F(InputReaderTest, DisposeEndsTheDragSilentlyAndStopsListening) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  reader->Initialize();
  EXPECT_EQ(EventsManager::Instance()->HandlersCount(EventKeys::GameDefaultPointerDown), 1)
      << "initializing again does not subscribe twice";
  BaseRecord record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  reader->Dispose();
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_EQ(record.ups, 0) << "no up event on dispose";
  EXPECT_EQ(EventsManager::Instance()->HandlersCount(EventKeys::GameDefaultPointerDown), 0);
  // Sent with the finger still down, so a handler left behind would start a new drag at once.
  TouchInputRig::SendDown();
  RunFrames(3);
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_TRUE(record.drags.empty());
}

TEST_F(InputReaderTest, DestroyedReaderLeavesTheBus) {
  auto* reader = MakeReader<InputReaderBase>("CrowdInput");
  reader->Initialize();
  // Dispose is not called here: destroying the object has to unsubscribe by itself. The frame that
  // follows lets the destruction take effect before the handlers are counted.
  engine::Object::Destroy(reader->gameObject());
  RunFrame();
  EXPECT_EQ(EventsManager::Instance()->HandlersCount(EventKeys::GameDefaultPointerDown), 0);
  TouchInputRig::SendDown();  // must not reach the destroyed reader
}

TEST_F(InputReaderTest, MissingKeysOrABadCoefficientAreReportedAndDefaulted) {
  // Opened before the reader exists so that the messages logged during Initialize are captured.
  engine::LogCapture log;
  // Created without MakeReader, which would fill in the missing keys.
  auto* reader = CreateWith<InputReaderBase>("Unset");
  for (const std::string& e : ApplyFields(reader, {{"_coefficientOfConvergence", 3.0}})) ADD_FAILURE() << e;
  reader->Initialize();
  EXPECT_TRUE(log.Contains("lacks a down or up event key")) << log.Text();
  EXPECT_TRUE(log.Contains("outside 0..1")) << log.Text();

  auto* crowd = MakeReader<InputReaderBase>("CrowdInput", {{"_coefficientOfConvergence", -1.0}});
  crowd->Initialize();
  std::vector<DragInfo> drags;
  crowd->OnDrag.Subscribe([&](const DragInfo& d) { drags.push_back(d); });
  PressAndReport(0, {0, 0});
  touches.script.MoveTo(0, {100, 0});
  RunFrames(2);
  ASSERT_EQ(drags.size(), 2u);
  // The second drag follows one anchor step: 100 * (1 - 0.0125) = 98.75. The rejected -1 would
  // have given 200.
  EXPECT_NEAR(drags[1].Offset.x, 98.75f, 1e-3f) << "the default coefficient";
}

// The generic pointer reader of the input UI.
class CommonInputReaderTest : public InputReaderTest {
 protected:
  // downs stores points rather than a count, because this reader's down signal carries the
  // position of the press.
  struct Record {
    std::vector<NewInputInfo> drags;
    std::vector<Vector2> downs;
    int ups = 0;
  };
  // Hides the Listen of the base fixture, so tests of this class get the version for
  // CommonInputReader.
  static void Listen(CommonInputReader* reader, Record& record) {
    reader->OnDrag.Subscribe([&record](const NewInputInfo& info) { record.drags.push_back(info); });
    reader->OnPointerDownEvent.Subscribe([&record](Vector2 at) { record.downs.push_back(at); });
    reader->OnPointerUpEvent.Subscribe([&record] { ++record.ups; });
  }
};

TEST_F(CommonInputReaderTest, DragReportsPointerAnchorDirectionAndDistanceFromThePress) {
  auto* reader = MakeReader<CommonInputReader>("JoystickInput");
  reader->Initialize();
  Record record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  EXPECT_TRUE(reader->IsDrag());
  EXPECT_TRUE(reader->IsPressed());
  ASSERT_EQ(record.downs.size(), 1u);
  EXPECT_EQ(record.downs[0], Vector2(100, 100));

  touches.script.MoveTo(0, {130, 140});
  RunFrames(20);
  ASSERT_EQ(record.drags.size(), 20u);
  for (const NewInputInfo& info : record.drags) {
    EXPECT_EQ(info.MousePosition, Vector2(130, 140));
    // From press to pointer is (30, 40), length 50, hence the unit vector (0.6, 0.8). The anchor
    // creeps along that same line, so FrameDelta keeps this direction while the gap shrinks.
    EXPECT_NEAR(info.FrameDelta.x, 0.6f, 1e-4f);
    EXPECT_NEAR(info.FrameDelta.y, 0.8f, 1e-4f);
    EXPECT_NEAR(info.Direction.x, 0.6f, 1e-4f);
    EXPECT_NEAR(info.Direction.y, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(info.Magnitude, 50.f) << "measured from the press, not the creeping anchor";
  }
  // The anchor starts 30 short in x. After 20 steps about 23.3 of that is left, which puts it near
  // 106.7.
  EXPECT_NEAR(reader->CurrentState().PrevMousePosition.x, 130.f - 30.f * std::pow(0.9875f, 20.f), 1e-2f);

  touches.script.Release(0);
  RunFrame();
  TouchInputRig::SendUp();
  EXPECT_FALSE(reader->IsDrag());
  EXPECT_FALSE(reader->IsPressed());
  EXPECT_EQ(record.ups, 1);
}

TEST_F(CommonInputReaderTest, SecondDownRestartsThePressWhereThePointerIs) {
  auto* reader = MakeReader<CommonInputReader>("JoystickInput");
  reader->Initialize();
  Record record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  touches.script.MoveTo(0, {160, 100});
  RunFrame();
  // Unlike InputReaderBase, this reader accepts a down while pressed. The press point moves to
  // (160, 100), so the next drag has a distance of 0 instead of 60.
  TouchInputRig::SendDown();
  ASSERT_EQ(record.downs.size(), 2u);
  EXPECT_EQ(record.downs[1], Vector2(160, 100));
  record.drags.clear();
  RunFrame();
  ASSERT_EQ(record.drags.size(), 1u);
  EXPECT_FLOAT_EQ(record.drags[0].Magnitude, 0.f);
}

TEST_F(CommonInputReaderTest, RememberedPressResumesAfterDisposeAndInitialize) {
  auto* reader = MakeReader<CommonInputReader>("JoystickInput");
  reader->Initialize();
  Record record;
  Listen(reader, record);
  PressAndReport(0, {100, 100});
  touches.script.MoveTo(0, {100, 180});
  RunFrames(4);
  // Saved before Dispose, because disposing releases the press and there would be none left to
  // remember.
  reader->RememberState();

  reader->Dispose();
  EXPECT_EQ(record.ups, 1) << "disposing releases the press";
  EXPECT_FALSE(reader->IsDrag());
  TouchInputRig::SendDown();
  EXPECT_EQ(record.downs.size(), 1u) << "not listening while disposed";

  // The state goes back in before Initialize, since Initialize is what announces a press that is
  // already running.
  reader->ApplyState();
  reader->Initialize();
  ASSERT_EQ(record.downs.size(), 2u) << "the restored press is announced again";
  // The original press point, not the finger's present place at (100, 180).
  EXPECT_EQ(record.downs[1], Vector2(100, 100));
  record.drags.clear();
  RunFrame();
  ASSERT_EQ(record.drags.size(), 1u);
  // 180 - 100 = 80: the distance still counts from the first press, as if the reader had never
  // been disposed.
  EXPECT_FLOAT_EQ(record.drags[0].Magnitude, 80.f);
}

TEST_F(CommonInputReaderTest, InitializeWithoutARunningPressAnnouncesNothing) {
  auto* reader = MakeReader<CommonInputReader>("JoystickInput");
  Record record;
  // Attached before Initialize because that is the call that could announce a press; a later
  // listener would miss it and the test would prove nothing.
  Listen(reader, record);
  reader->Initialize();
  EXPECT_TRUE(record.downs.empty());
  RunFrames(3);
  EXPECT_TRUE(record.drags.empty());
}

}  // namespace
}  // namespace characters_test
