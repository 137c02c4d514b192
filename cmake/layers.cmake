# The layering the build enforces. The platform names nothing of the game; the server never
# links the engine; the tasks, the stores and the network interface never see SDL.

set(ZELVANE_GAME_LIBRARIES zelvane_state zelvane_catalogue zelvane_catalogue_parts zelvane_local
                           zelvane_online zelvane_backend zelvane_menus zelvane_advertising
                           zelvane_navigation zelvane_app)
set(ZELVANE_ENGINE_LIBRARIES zelvane_platform_engine zelvane_platform_layout zelvane_platform_net
                             zelvane_platform_curl zelvane_platform_sdl zelvane_platform_headless)

# The targets `target` links, directly or through others, into `out`.
function(zelvane_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      # Static libraries hand their private links on as $<LINK_ONLY:name>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(APPEND pending ${link})
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Stops the configuration when a target of `targets` links one of `forbidden`.
function(zelvane_forbid_links what targets forbidden)
  foreach(target ${targets})
    if(NOT TARGET ${target})
      continue()
    endif()
    zelvane_link_closure(${target} closure)
    foreach(library ${forbidden})
      if(library IN_LIST closure)
        message(FATAL_ERROR "${target} links ${library}: ${what}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Run once every target exists. zelvane_library() lists every library it makes.
function(zelvane_check_layers)
  get_property(libraries GLOBAL PROPERTY ZELVANE_LIBRARIES)
  set(platform ${libraries})
  list(FILTER platform INCLUDE REGEX "^zelvane_platform_")
  set(server ${libraries})
  list(FILTER server INCLUDE REGEX "^zelvane_server")
  # The server's rules are the catalogue's: the one part of the game it links.
  set(beyond_rules ${ZELVANE_GAME_LIBRARIES})
  list(REMOVE_ITEM beyond_rules zelvane_catalogue)
  zelvane_forbid_links("the platform names nothing of the game" "${platform}"
                       "${ZELVANE_GAME_LIBRARIES};${server}")
  set(sdl_free zelvane_platform_core zelvane_platform_tasks zelvane_platform_store
               zelvane_platform_net zelvane_platform_curl)
  set(sdl zelvane_platform_sdl zelvane_platform_sdl_base PkgConfig::ZELVANE_SDL
          PkgConfig::ZELVANE_PNG_CODEC)
  zelvane_forbid_links("tasks, stores and the network never see SDL" "${sdl_free}" "${sdl}")
  zelvane_forbid_links("the server does not link the engine" "${server};zelvane-server"
                       "${ZELVANE_ENGINE_LIBRARIES};${beyond_rules}")
endfunction()
