/*
 * Carries the game's requests to the Java activity and the host's messages back. Each operation
 * passes a small argument builder to CallActivity, which finds the environment and the method,
 * runs the builder and clears what Java threw. Attach must come first, because it sets the VM and
 * activity that these calls share; Detach drops both. Incoming messages enter through
 * SendMessageNative, which puts them in the DeviceMessages queue. Without TS_HAVE_JNI the same
 * functions are stubs.
 */
#include "services/AndroidSdkCore.h"

#include <set>

#include "platform/log/Log.h"
#include "services/DeviceMessages.h"
#include "services/HostCore.h"

#if defined(TS_HAVE_JNI)
#include <jni.h>
#endif

namespace ts {

std::string AndroidSdkCore::EmailSubject() {
    return "Email from the " + std::string(build::kProductName);
}

namespace {

// AndroidSdkCore has static functions only and cannot be constructed, so this adapter gives them
// the virtual interface that HostCore callers need.
class AndroidHostCore : public HostCore {
public:
    void ShareGame() override { AndroidSdkCore::ShareGame(); }
    void Vibrator() override { AndroidSdkCore::Vibrator(); }
    void ShowMessage(std::string_view message) override { AndroidSdkCore::ShowMessage(message); }
    void ComposeEmail() override { AndroidSdkCore::ComposeEmail(); }
    void JudgePad() override { AndroidSdkCore::JudgePad(); }
};

}  // namespace

HostCore& AndroidSdkCore::Core() {
    static AndroidHostCore core;
    return core;
}

#if defined(TS_HAVE_JNI)

namespace {

// The VM is kept rather than a JNIEnv, because a JNIEnv is valid only on its own thread; Env()
// asks for the right one at each call.
JavaVM* gVm = nullptr;
jobject gActivity = nullptr;
std::set<std::string> gReported;  // methods whose failure was logged already

// The calling thread's JNI environment; the UI thread is attached once and stays attached.
JNIEnv* Env() {
    if (!gVm) return nullptr;
    void* env = nullptr;
    if (gVm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
    if (gVm->AttachCurrentThread(&env, nullptr) == JNI_OK) return static_cast<JNIEnv*>(env);
    return nullptr;
}

void ReportOnce(const std::string& method, const std::string& what) {
    // The method name alone is the key, so a second, different failure of the same method stays
    // unlogged until Attach clears the set.
    if (gReported.insert(method).second) LogWarning("host call " + method + ": " + what);
}

// Java strings from UTF-8 through UTF-16, so texts outside the BMP (emoji) survive; JNI's own UTF-8
// form is a modified one.
jstring ToJava(JNIEnv* env, std::string_view text) {
    std::u16string out;
    // The byte count is enough room: one to three bytes become one UTF-16 unit, and four bytes
    // become two.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp;
        size_t len;
        // The high bits of the first byte give the sequence length, and the mask keeps its payload
        // bits. A stray continuation byte matches no case and becomes U+FFFD.
        if (c < 0x80) {
            cp = c, len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F, len = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F, len = 3;
        } else if ((c >> 3) == 0x1E) {
            cp = c & 0x07, len = 4;
        } else {
            cp = 0xFFFD, len = 1;
        }
        // A sequence cut off by the end of the text fails here, which also keeps the loop below
        // from reading past the end.
        bool ok = i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped after a bad sequence, so valid text behind it is kept: E2 41
        // gives U+FFFD and then "A".
        if (!ok) cp = 0xFFFD, len = 1;
        i += len;
        // Code points above the BMP need a surrogate pair. For U+1F600 the remainder is 0xF600,
        // whose upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return env->NewString(reinterpret_cast<const jchar*>(out.data()), static_cast<jsize>(out.size()));
}

std::string FromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    // The characters belong to the VM until released, so they are copied into the result first.
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Calls a void method of the activity. `build` makes the arguments inside a local frame, so nothing
// piles up on a thread that never returns to Java.
template <class Build>
void CallActivity(const char* method, const char* signature, Build build) {
    JNIEnv* env = Env();
    if (!env || !gActivity) return;
    if (env->PushLocalFrame(8) != JNI_OK) {
        env->ExceptionClear();
        return;
    }
    jclass cls = env->GetObjectClass(gActivity);
    jmethodID id = cls ? env->GetMethodID(cls, method, signature) : nullptr;
    if (!id) {
        // A failed lookup leaves a Java exception pending, and it must be cleared before other JNI
        // calls are made.
        env->ExceptionClear();
        ReportOnce(method, std::string("the activity has no method ") + signature);
    } else {
        build(env, id);
        // A Java exception does not unwind C++ code; it stays pending until it is checked for and
        // cleared here.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            ReportOnce(method, "the host threw");
        }
    }
    // Frees the class reference and every local reference the builder made, so it has to run on
    // both branches.
    env->PopLocalFrame(nullptr);
}

void JNICALL SendMessageNative(JNIEnv* env, jclass, jstring receiver, jstring method, jstring argument) {
    // The strings are converted before queuing, because the jstring references are valid only
    // during this native call.
    DeviceMessages::Send(FromJava(env, receiver), FromJava(env, method), FromJava(env, argument));
}

}  // namespace

void AndroidSdkCore::Attach(void* javaVm, void* activity) {
    // The old activity reference must be released through the old VM, so this comes before gVm is
    // replaced.
    Detach();
    gVm = static_cast<JavaVM*>(javaVm);
    JNIEnv* env = Env();
    // The reference passed in may be a local one that ends with the caller's native call; a global
    // one lasts until Detach.
    gActivity = env && activity ? env->NewGlobalRef(static_cast<jobject>(activity)) : nullptr;
    gReported.clear();
}

void AndroidSdkCore::Detach() {
    if (gActivity)
        if (JNIEnv* env = Env()) env->DeleteGlobalRef(gActivity);
    gActivity = nullptr;
    // Cleared last, since Env() needs the VM to delete the global reference above.
    gVm = nullptr;
}

bool AndroidSdkCore::IsAttached() {
    return gVm && gActivity;
}

void AndroidSdkCore::ShareGame() {
    CallActivity("shareGame", "(Ljava/lang/String;)V",
                 [](JNIEnv* env, jmethodID id) { env->CallVoidMethod(gActivity, id, ToJava(env, AppUrl)); });
}

void AndroidSdkCore::Vibrator() {
    CallActivity("startVibrator", "([JI)V", [](JNIEnv* env, jmethodID id) {
        const jlong pattern[2] = {0, 100};
        jlongArray array = env->NewLongArray(2);
        // A failed allocation leaves an exception pending, which CallActivity clears and logs
        // after the builder returns.
        if (!array) return;
        env->SetLongArrayRegion(array, 0, 2, pattern);
        env->CallVoidMethod(gActivity, id, array, static_cast<jint>(-1));
    });
}

void AndroidSdkCore::ShowMessage(std::string_view message) {
    // Capturing the view is enough, because CallActivity runs the builder before it returns.
    CallActivity("showMessage", "(Ljava/lang/String;)V", [message](JNIEnv* env, jmethodID id) {
        env->CallVoidMethod(gActivity, id, ToJava(env, message));
    });
}

void AndroidSdkCore::ComposeEmail() {
    CallActivity("composeEmail", "(Ljava/lang/String;Ljava/lang/String;)V", [](JNIEnv* env, jmethodID id) {
        env->CallVoidMethod(gActivity, id, ToJava(env, build::kSupportEmail), ToJava(env, EmailSubject()));
    });
}

void AndroidSdkCore::JudgePad() {
    CallActivity("isPad", "()V", [](JNIEnv* env, jmethodID id) { env->CallVoidMethod(gActivity, id); });
}

// Uses the caller's environment rather than gVm, so it does not depend on Attach.
bool AndroidSdkCore::RegisterNatives(void* jniEnv, const char* className) {
    auto* env = static_cast<JNIEnv*>(jniEnv);
    if (!env || !className) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        LogWarning(std::string("host bridge: no class ") + className);
        return false;
    }
    static const JNINativeMethod kMethods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessageNative)},
    };
    bool ok = env->RegisterNatives(cls, kMethods, 1) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        LogWarning(std::string("host bridge: ") + className +
                   " declares no static native sendMessage(String, String, String)");
    }
    // No local frame surrounds this function, so the class reference is released by hand.
    env->DeleteLocalRef(cls);
    return ok;
}

#else  // no JNI in this build: the Android core does nothing

void AndroidSdkCore::Attach(void*, void*) {
    LogWarning("host bridge: this build has no JNI");
}
void AndroidSdkCore::Detach() {}
bool AndroidSdkCore::IsAttached() {
    return false;
}
void AndroidSdkCore::ShareGame() {}
void AndroidSdkCore::Vibrator() {}
void AndroidSdkCore::ShowMessage(std::string_view) {}
void AndroidSdkCore::ComposeEmail() {}
void AndroidSdkCore::JudgePad() {}
bool AndroidSdkCore::RegisterNatives(void*, const char*) {
    return false;
}

#endif

}  // namespace ts
