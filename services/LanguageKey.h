#pragma once
// The keys of the localisation table. Every visible text is Language::GetNativeLanguage(key) with one of
// these; each constant is named exactly like the key it holds.
#include <array>
#include <string_view>

// One line per key, in the order of the language resource. The comment says where the text is shown.
#define TS_LANGUAGE_KEYS(X)                                                                               \
    X(Daily_Title)                     /* challenge calendar title */                                     \
    X(Daily_ChallengeStatus_Start)     /* calendar start button; menu challenge button, today not done */ \
    X(Daily_ChallengeStatus_Continue)  /* not shown by any screen */                                      \
    X(Daily_ChallengeStatus_Completed) /* menu challenge button, today done */                            \
    X(Set_Share)                       /* settings: share */                                              \
    X(Set_Contact)                     /* settings: contact by e-mail */                                  \
    X(Set_MoreGame)                    /* settings: more games */                                         \
    X(Set_Quit)                        /* close button of settings and of the trophy panel */             \
    X(Game_Again)                      /* game over: play again */                                        \
    X(Game_AddTime)                    /* game over: extra time; {0} = seconds */                         \
    X(Game_Pause)                      /* pause window title */                                           \
    X(Game_Continue)                   /* resume in the pause and quit-confirmation windows */            \
    X(Game_Menu)                       /* back to the menu from the stage windows */                      \
    X(Game_Win)                        /* not shown by any screen */                                      \
    X(Game_TipDesc)                    /* quit-confirmation window text */                                \
    X(Music)                           /* music switch */                                                 \
    X(Sound)                           /* sound effects switch */                                         \
    X(Vibration)                       /* vibration switch */                                             \
    X(Start)                           /* main menu start; mini-game ad prompt */                         \
    X(Continue)                        /* generic continue or close */                                    \
    X(Skip)                            /* mini-game guides */                                             \
    X(Set)                             /* settings title */                                               \
    X(Mini_Title)                      /* mini-game hub title and menu entry */                           \
    X(Mini_Attention)                  /* mini-game titles, listed by the hub panel */                    \
    X(Mini_Memory)                                                                                        \
    X(Mini_Logic)                                                                                         \
    X(Mini_Number)                                                                                        \
    X(Mini_GradientMemory)                                                                                \
    X(Mini_ImageAttention)                                                                                \
    X(Mini_Rhythm)                                                                                        \
    X(Mini_Unlock)        /* unlock window button */                                                      \
    X(Mini_ViewAdPlay)    /* offer to play a mini-game after an ad */                                     \
    X(Mini_Guide1)        /* guide: attention */                                                          \
    X(Mini_Guide2)        /* guide: memory */                                                             \
    X(Mini_Guide3)        /* guide: number */                                                             \
    X(Mini_Guide4)        /* guide: logic */                                                              \
    X(Mini_Guide5)        /* guide: gradient memory */                                                    \
    X(Mini_Guide6)        /* guide: image attention */                                                    \
    X(Mini_Guide7)        /* guide: rhythm */                                                             \
    X(Mini_BestScore)     /* followed by ": " and the number */                                           \
    X(Mini_CurrentScore)  /* followed by ": " and the number */                                           \
    X(Mini_Evaluation_A)  /* result praise, best not beaten */                                            \
    X(Mini_Evaluation_B)  /* result praise, best reached; win window text */                              \
    X(Mini_4_Desc)        /* not shown by any screen */                                                   \
    X(Mimi_Time)          /* followed by ": " and the remaining time */                                   \
    X(Level)              /* stage label; {0} = stage number */                                           \
    X(Trophy)             /* trophy panel title */                                                        \
    X(TrophyDesc)         /* trophy panel hint while no trophy is won */                                  \
    X(Achievement_Name_0) /* achievement titles and descriptions, named by the shipped table */           \
    X(Achievement_Desc_0)                                                                                 \
    X(Achievement_Name_1)                                                                                 \
    X(Achievement_Desc_1)                                                                                 \
    X(Achievement_Name_2)                                                                                 \
    X(Achievement_Desc_2)                                                                                 \
    X(Achievement_Name_3)                                                                                 \
    X(Achievement_Desc_3)                                                                                 \
    X(Achievement_Name_4)                                                                                 \
    X(Achievement_Desc_4)                                                                                 \
    X(Achievement_Name_5)                                                                                 \
    X(Achievement_Desc_5)                                                                                 \
    X(Achievement_Name_6)                                                                                 \
    X(Achievement_Desc_6)                                                                                 \
    X(Achievement_Name_7)                                                                                 \
    X(Achievement_Desc_7)                                                                                 \
    X(Achievement_Name_8)                                                                                 \
    X(Achievement_Desc_8)                                                                                 \
    X(Achievement_Name_9)                                                                                 \
    X(Achievement_Desc_9)                                                                                 \
    X(Achievement_Name_10)                                                                                \
    X(Achievement_Desc_10)                                                                                \
    X(Achievement_Name_11)                                                                                \
    X(Achievement_Desc_11)                                                                                \
    X(Achievement_Name_12)                                                                                \
    X(Achievement_Desc_12)                                                                                \
    X(Achievement_Name_13)                                                                                \
    X(Achievement_Desc_13)                                                                                \
    X(AdTip)             /* ad notice window */                                                           \
    X(TimeUp)            /* game over text */                                                             \
    X(GoToRate)          /* rate prompt text */                                                           \
    X(Rate)              /* rate prompt button */                                                         \
    X(Share_Copied)      /* toast: the store link is on the clipboard */                                  \
    X(Share_CopyFailed)  /* toast: the clipboard refused the store link */                                \
    X(Ad_Loading)        /* toast: a rewarded video was asked for before one loaded */                    \
    X(Ad_NoNetwork)      /* toast: a rewarded video was asked for without a network */                    \
    X(Ad_Label)          /* local ad overlay: the word beside the badge */                                \
    X(Ad_Badge)          /* local ad overlay: the badge */                                                \
    X(Ad_Skip)           /* local ad overlay: skip an interstitial */                                     \
    X(Ad_SkipNoReward)   /* local ad overlay: skip a rewarded video */                                    \
    X(Ad_SkipIn)         /* local ad overlay: {0} = seconds until skipping works */                       \
    X(Ad_WatchForReward) /* local ad overlay notice, rewarded */                                          \
    X(Ad_GameContinues)  /* local ad overlay notice, interstitial */                                      \
    X(Ad_RewardEarned)   /* local ad overlay notice, rewarded, countdown over */                          \
    X(Ad_CloseToReturn)  /* local ad overlay notice, interstitial, countdown over */                      \
    X(Ad_Tagline)        /* local ad creative: the advertised game's line */                              \
    X(Ad_Install)        /* local ad creative: its button */                                              \
    X(Ad_Store)          /* local ad creative: the line under it */                                       \
    X(Achieve_Title)     /* achievement list title */                                                     \
    X(Stage_Unavailable) /* toast: no stage's pictures can be loaded; the stage screen closes */          \
    X(Stage_Fetching)    /* stage screen: the stage's pictures are still downloading */                   \
    X(Stage_FetchFailed) /* stage screen: the stage's pictures could not be downloaded */                 \
    X(Stage_Retry)       /* stage screen: try the download again */

namespace ts {

struct LanguageKey {
    LanguageKey() = delete;

#define TS_LANGUAGE_KEY_CONSTANT(name) static constexpr std::string_view name = #name;
    TS_LANGUAGE_KEYS(TS_LANGUAGE_KEY_CONSTANT)
#undef TS_LANGUAGE_KEY_CONSTANT

    // Every key, in the order above.
#define TS_LANGUAGE_KEY_ELEMENT(name) std::string_view(#name),
    static constexpr std::array kAll = {TS_LANGUAGE_KEYS(TS_LANGUAGE_KEY_ELEMENT)};
#undef TS_LANGUAGE_KEY_ELEMENT
};

}  // namespace ts
