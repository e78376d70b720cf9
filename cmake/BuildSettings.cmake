# Build settings of the game (included by the top-level CMakeLists.txt, for native and cross builds).
# Identifiers and addresses of this build, as cache variables (-DTS_STORE_URL=... when configuring),
# generated into one header, BuildSettings.h, that the game includes. Nothing of them is logged.
set(TS_PRODUCT_NAME "Twinsight" CACHE STRING "Product name (the support e-mail's subject names it)")
set(TS_ADS_APP_ID "5284713" CACHE STRING "The ad network's identifier of this game: seven decimal digits")
set(TS_ADS_REWARD_ID "Rewarded_Android" CACHE STRING "Rewarded-video placement name")
set(TS_ADS_INTERSTITIAL_ID "Interstitial_Android" CACHE STRING "Interstitial placement name")
set(TS_SUPPORT_EMAIL "support@twinsight.example" CACHE STRING "Support e-mail address")
set(TS_MORE_GAMES_URL "https://play.google.com/store/apps/developer?id=Twinsight+Games"
    CACHE STRING "Store page of the maker's other games (more-games buttons)")
set(TS_STORE_URL "https://play.google.com/store/apps/details?id=com.twinsight.game"
    CACHE STRING "The game's own store page (sharing, rating)")
set(TS_PROMOTION_URL "" CACHE STRING "Cross-promotion page; empty: no request, the button stays hidden")
set(TS_REPORTING_URL "https://report.twinsight.example/" CACHE STRING "Reporting server base address (dormant)")
if(NOT TS_ADS_APP_ID MATCHES "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
    message(FATAL_ERROR "TS_ADS_APP_ID must be seven decimal digits")
endif()
foreach(setting PRODUCT_NAME ADS_APP_ID ADS_REWARD_ID ADS_INTERSTITIAL_ID SUPPORT_EMAIL MORE_GAMES_URL STORE_URL
                PROMOTION_URL REPORTING_URL)
    set(value "${TS_${setting}}")
    if(value MATCHES "[\r\n]")
        message(FATAL_ERROR "TS_${setting} must be one line")
    endif()
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(TS_${setting}_C "${value}")
endforeach()
set(ts_settings_dir "${CMAKE_BINARY_DIR}/gen/config")
configure_file("${CMAKE_SOURCE_DIR}/core/base/BuildSettings.h.in" "${ts_settings_dir}/BuildSettings.h" @ONLY)
target_include_directories(ts_core_base PUBLIC "${ts_settings_dir}")
