/*
 * Keeps the counter under one preferences key; each advance starts from the range-checked read, so
 * 999999 stays at 999999.
 */
#include "core/CurrentStage.h"

#include "platform/storage/PrefsStore.h"

namespace ts {

namespace {
constexpr const char* kKey = "CurrentStage";
}

int ReadCurrentStage() {
    return PrefsStore::Current().GetIntInRange(kKey, 1, kMaxCurrentStage);
}

void AdvanceCurrentStage() {
    const int stage = ReadCurrentStage();
    PrefsStore::Current().SetInt(kKey, stage < kMaxCurrentStage ? stage + 1 : kMaxCurrentStage);
}

}  // namespace ts
