// The Android host core against a real JVM: every operation calls the activity method of the wire
// contract with its exact arguments, texts survive in every script, the host's answers come back as
// messages on the UI thread, and a host that lacks a method or throws leaves the game running.
#include <jni.h>

#include <gtest/gtest.h>

#include <sstream>

#include "core/base/Common.h"
#include "core/base/CommonConfigs.h"
#include "platform/host/ScopedCurrent.h"
#include "services/AndroidSdkCore.h"
#include "services/DeviceMessages.h"
#include "services/GameToSystem.h"
#include "services/HostCore.h"
#include "services/SystemCallback.h"
#include "tests/services/DeviceTestDoubles.h"
#include "tests/support/TestGame.h"

// The JVM uses signals and keeps its memory to the end; the sanitizers must let it.
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime calls this hook for its options. HotSpot raises and handles SIGSEGV in
    // normal running, so that signal has to stay with the JVM's own handler.
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    // Leaks with libjvm.so in their allocation stack are left out of the report; others still
    // count.
    return "leak:libjvm.so\n";
}

namespace ts {
namespace {

using testing::LogRecorder;

// One JVM for the whole run: a process can create only one.
JavaVM* Vm() {
    // The static runs its initializer once, so a failed start is remembered as null and not tried
    // again.
    static JavaVM* vm = [] {
        // The options keep a bare pointer into this string, so it must live until JNI_CreateJavaVM
        // has returned.
        std::string classPath = std::string("-Djava.class.path=") + TS_JNI_CLASSES;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        // Must match the number of entries in options.
        args.nOptions = 3;
        args.options = options;
        // An option the JVM does not know makes the start fail instead of being skipped unnoticed.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creating the JVM also attaches the calling thread, which is why SetUp can obtain its env
        // with GetEnv alone.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

class DeviceJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Vm(), nullptr) << "the JVM did not start";
        ASSERT_EQ(Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        // The message queue is static, so leftovers of an earlier test would spoil the pending
        // count.
        DeviceMessages::Clear();
        activity = New("RecordingActivity");
        ASSERT_NE(activity, nullptr);
        // The natives are bound before the activity is attached, so the host can already answer
        // when the first operation reaches it.
        ASSERT_TRUE(AndroidSdkCore::RegisterNatives(env, "RecordingActivity"));
        AndroidSdkCore::Attach(Vm(), activity);
    }
    void TearDown() override {
        AndroidSdkCore::Detach();
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        // A pending exception would make most JNI calls of the next test invalid, so it is cleared
        // after being reported.
        env->ExceptionClear();
        DeviceMessages::Clear();
    }

    // Returns a local reference made with the no-argument constructor, or null if the class is not
    // found; the Java exception then stays pending for TearDown to report.
    jobject New(const char* className) {
        jclass cls = env->FindClass(className);
        if (!cls) return nullptr;
        jobject o = env->NewObject(cls, env->GetMethodID(cls, "<init>", "()V"));
        env->DeleteLocalRef(cls);
        return o;
    }

    // What the activity recorded since the last look, one call per element.
    std::vector<std::string> Calls() {
        jclass cls = env->GetObjectClass(activity);
        // The record travels as bytes, not as a Java string: JNI's UTF functions use modified
        // UTF-8, where a character such as 🎬 takes six bytes instead of four, and comparisons with
        // the test's literals would fail.
        auto bytes = static_cast<jbyteArray>(
            env->CallObjectMethod(activity, env->GetMethodID(cls, "takeCalls", "()[B")));
        // The marker keeps a failed read from passing as an empty record in tests that expect no
        // calls.
        if (env->ExceptionCheck() || !bytes) {
            env->ExceptionDescribe();
            return {"<takeCalls failed>"};
        }
        std::string text(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                reinterpret_cast<jbyte*>(text.data()));
        env->DeleteLocalRef(bytes);
        env->DeleteLocalRef(cls);
        std::vector<std::string> out;
        std::stringstream lines(text);
        // Splits at newlines; an empty text yields an empty vector, not one empty line.
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }

    JNIEnv* env = nullptr;
    jobject activity = nullptr;
};

TEST_F(DeviceJniTest, EveryOperationCallsItsHostMethodWithTheContractArguments) {
    struct Case {
        const char* name;
        void (*call)();
        std::string expected;
    };
    const Case cases[] = {
        {"share", [] { AndroidSdkCore::ShareGame(); },
         "shareGame(" + std::string(AndroidSdkCore::AppUrl) + ")"},
        {"vibrate", [] { AndroidSdkCore::Vibrator(); }, "startVibrator([0, 100], -1)"},
        {"toast", [] { AndroidSdkCore::ShowMessage("Advertisement loading, please try again later."); },
         "showMessage(Advertisement loading, please try again later.)"},
        {"e-mail", [] { AndroidSdkCore::ComposeEmail(); },
         "composeEmail(" + std::string(CommonConfigs::EmailPath) + ", Email from the " +
             std::string(build::kProductName) + ")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // Comparing the whole list also proves that the operation made no second call.
        EXPECT_EQ(Calls(), std::vector<std::string>{c.expected});
    }
}

TEST_F(DeviceJniTest, TextsReachTheHostIntactInEveryScript) {
    for (std::string text : {"广告加载中，请稍后再试", "جاري تحميل الإعلان", "Видео 🎬 ✓", "café"}) {
        AndroidSdkCore::ShowMessage(text);
        EXPECT_EQ(Calls(), std::vector<std::string>{"showMessage(" + text + ")"});
    }
}

TEST_F(DeviceJniTest, TheTabletAnswerComesBackAsAMessageOnTheUiThread) {
    testing::TestGame game;
    Node* receiver = game.root()->CreateChild("SystemCallback");
    receiver->AddComponent<SystemCallback>();
    receiver->AddComponent<DeviceMessagePump>();

    AndroidSdkCore::JudgePad();
    EXPECT_EQ(Calls(), std::vector<std::string>{"isPad()"});
    // The answer is only queued at this point. The flag stays false until frames run and the pump
    // on the receiver's node delivers the message.
    EXPECT_EQ(DeviceMessages::PendingCount(), 1u) << "sent from the host's thread, waiting";
    EXPECT_FALSE(Common::isPad);
    game.Frames(2);
    EXPECT_TRUE(Common::isPad);
}

TEST_F(DeviceJniTest, TheFacadeReachesTheHostOnlyWhileVibrationIsOn) {
    testing::TestGame game;  // its world holds the vibration switch
    // GameToSystem reaches its host through the current HostCore, so the Android core is installed
    // for this scope.
    ScopedCurrent<HostCore> use(AndroidSdkCore::Core());
    GameToSystem::Vibrator();
    EXPECT_TRUE(Calls().empty());
    Common::isVibration = true;
    GameToSystem::Vibrator();
    GameToSystem::ShareGame();
    // One vibration and one share; the vibration asked for while the switch was off is not made up
    // later.
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(DeviceJniTest, AHostThatLacksAMethodOrThrowsLeavesTheGameRunning) {
    jobject broken = New("BrokenActivity");
    ASSERT_NE(broken, nullptr);
    AndroidSdkCore::Attach(Vm(), broken);
    LogRecorder log;
    // Two rounds make six failing calls, yet three warnings are expected, one for each method.
    for (int i = 0; i < 2; ++i) {
        AndroidSdkCore::ShareGame();             // missing
        AndroidSdkCore::ShowMessage("a toast");  // throws
        AndroidSdkCore::Vibrator();              // missing
        // The exception thrown by the host must be cleared within the call, or the next JNI call
        // would start with it pending.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    std::vector<std::string> warnings;
    for (const auto& l : log.lines)
        if (l.rfind("warning host call", 0) == 0) warnings.push_back(l);
    // The signatures are in JNI form: ([JI)V takes a long array and an int and returns nothing,
    // matching the pattern and repeat arguments of startVibrator.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "warning host call shareGame: the activity has no method (Ljava/lang/String;)V",
                            "warning host call showMessage: the host threw",
                            "warning host call startVibrator: the activity has no method ([JI)V"}))
        << "each failing method is logged once";

    // shareGame has just failed twice on the other class, so this shows that neither the failed
    // lookup nor the logged warning blocks a host that has the method.
    AndroidSdkCore::Attach(Vm(), activity);
    AndroidSdkCore::ShareGame();
    EXPECT_EQ(Calls().size(), 1u) << "a good host works again";
    env->DeleteLocalRef(broken);
}

// Both attempts must return false, log one line each and leave no Java exception pending, though a
// failed JNI class lookup or registration raises one.
TEST_F(DeviceJniTest, NativesCannotBeRegisteredWhereTheyAreNotDeclared) {
    LogRecorder log;
    EXPECT_FALSE(AndroidSdkCore::RegisterNatives(env, "NoBridge"));
    EXPECT_FALSE(AndroidSdkCore::RegisterNatives(env, "com/example/Missing"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(DeviceJniTest, WithoutAnActivityNothingIsCalled) {
    AndroidSdkCore::Detach();
    EXPECT_FALSE(AndroidSdkCore::IsAttached());
    AndroidSdkCore::ShareGame();
    AndroidSdkCore::JudgePad();
    // Attaching again before looking shows that calls made while detached are dropped, not kept
    // and replayed.
    AndroidSdkCore::Attach(Vm(), activity);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace ts
