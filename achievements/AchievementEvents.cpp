/*
 * Turns reported play events into progress steps: Record picks the handler, and the handler steps
 * its records in the store. Three handlers pass one kind to SaveTypeInfo, which steps that kind's
 * whole list and saves; DifferenceFound steps its records one by one and saves itself. A record
 * that reaches its target on the way joins the completion queue.
 */
#include "achievements/AchievementEvents.h"

#include <string>

#include "achievements/AchievementDataHandler.h"
#include "achievements/AchievementType.h"
#include "platform/log/Log.h"

namespace ts {

void AchievementEvents::Record(ShellHooks::PlayEvent event) {
    // There is no default case, so a value without a case changes nothing.
    switch (event) {
        case ShellHooks::PlayEvent::StageWon:
            return StageWon();
        case ShellHooks::PlayEvent::DifferenceFound:
            return DifferenceFound();
        case ShellHooks::PlayEvent::DailyDayCompleted:
            return DailyDayCompleted();
        case ShellHooks::PlayEvent::TrophyEarned:
            return TrophyEarned();
    }
}

void AchievementEvents::StageWon() {
    AchievementDataHandler::instance().SaveTypeInfo(AchievementType::Zel1);
}

void AchievementEvents::DifferenceFound() {
    // Records 1 to 3 belong to no kind list: each takes its step on its own, then the table is saved.
    AchievementDataHandler& store = AchievementDataHandler::instance();
    for (AchievementType kind :
         {AchievementType::Normal2, AchievementType::Normal3, AchievementType::Normal4}) {
        const int id = static_cast<int>(kind);
        if (auto record = store.GetAchievementData(id))
            record->SaveProgress(0);
        else
            LogWarning("achievements: the table has no record " + std::to_string(id) + "; it is skipped");
    }
    // SaveProgress changes only the table in memory, so this single write stores all three steps.
    store.Save();
}

void AchievementEvents::DailyDayCompleted() {
    AchievementDataHandler::instance().SaveTypeInfo(AchievementType::PU1);
}

void AchievementEvents::TrophyEarned() {
    AchievementDataHandler::instance().SaveTypeInfo(AchievementType::PR2);
}

}  // namespace ts
