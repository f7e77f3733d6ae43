# The data that the programs look for beside themselves: customer profiles, front-end resources and the font.

find_file(MORVEL_FONT DejaVuSans.ttf PATHS /usr/share/fonts /usr/local/share/fonts
          PATH_SUFFIXES truetype/dejavu dejavu dejavu-sans-fonts TTF REQUIRED)

function(_morvel_data source place)
  set(copy ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${place})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy} DEPENDS ${source}
                     COMMENT "Copying ${place}")
  target_sources(data PRIVATE ${copy})
  cmake_path(GET place PARENT_PATH folder)
  install(FILES ${copy} DESTINATION bin/${folder})
endfunction()

add_custom_target(data ALL)
_morvel_data(${MORVEL_FONT} arayuz/lib/DejaVuSans.ttf)
file(GLOB_RECURSE places CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} profiller/* arayuz/*)
foreach(place IN LISTS places)
  _morvel_data(${PROJECT_SOURCE_DIR}/${place} ${place})
endforeach()
