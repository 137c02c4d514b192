# cmake -DZELVANE_SOURCE_DIR=DIR -P check_includes.cmake: fails when a file includes what its
# layer may not see. Links are checked apart (layers.cmake); this catches the headers too.

# zelvane_forbid_includes(WHAT FOLDERS... PATTERN regex): no file below FOLDERS includes a
# path matching the regex.
function(zelvane_forbid_includes what)
  cmake_parse_arguments(ARG "" "PATTERN" "FOLDERS" ${ARGN})
  foreach(folder ${ARG_FOLDERS})
    file(GLOB_RECURSE files ${ZELVANE_SOURCE_DIR}/${folder}/*.cpp ${ZELVANE_SOURCE_DIR}/${folder}/*.hpp)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${ARG_PATTERN})")
      foreach(line ${lines})
        file(RELATIVE_PATH shown ${ZELVANE_SOURCE_DIR} ${file})
        message(SEND_ERROR "${shown}: ${line}: ${what}")
      endforeach()
    endforeach()
  endforeach()
endfunction()

set(game "state|catalogue|local|online|backend|menus|advertising|navigation|app|server")
zelvane_forbid_includes("the platform names nothing of the game" FOLDERS src/platform
                        PATTERN "(${game})/")
zelvane_forbid_includes("tasks, stores and the network never see SDL"
                        FOLDERS src/platform/core src/platform/tasks src/platform/store
                                src/platform/net
                        PATTERN "SDL|platform/sdl/")
# The server's one part of the game is the catalogue's rules.
set(beyond_rules "state|catalogue/parts|local|online|backend|menus|advertising|navigation|app")
zelvane_forbid_includes("the server does not use the engine" FOLDERS server
                        PATTERN "platform/(engine|layout|net|headless)/|platform/sdl/[a-z_]+\\.hpp|(${beyond_rules})/")
zelvane_forbid_includes("game code reads the settings from state/, never the program's own headers"
                        FOLDERS src/state src/catalogue src/local src/online src/backend src/menus
                                src/advertising src/navigation
                        PATTERN "app/")
zelvane_forbid_includes("game code reaches the platform through its interfaces"
                        FOLDERS src/state src/catalogue src/local src/online src/backend src/menus
                                src/advertising src/navigation
                        PATTERN "SDL|curl/|platform/sdl/[a-z_]+\\.hpp|platform/net/curl/")
