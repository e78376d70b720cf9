# The mini-game rows of core/base/MiniGameCatalogue.h, for the build: ts_mini_games(<names-var>)
# sets the variable to the games' names in the catalogue's order.
set(TS_MINI_GAME_CATALOGUE "${CMAKE_CURRENT_LIST_DIR}/../core/base/MiniGameCatalogue.h")

function(ts_mini_games names_var)
    # Each row's line starts "    ROW(<Name>, <folder>, ..."; the lines end in the macro's backslash.
    ts_names_in_source(names "${TS_MINI_GAME_CATALOGUE}" "\n +ROW\\([A-Za-z0-9]+," "^\n +ROW\\(([A-Za-z0-9]+),$")
    set(${names_var} "${names}" PARENT_SCOPE)
endfunction()
