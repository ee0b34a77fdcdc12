# Every picture the program shows is rendered at build time from our own
# sources, so the repository holds no binary artwork.
#
# podium_render_svg(<target> SOURCE <svg> OUTPUT <path below bin/> SIZE <w> <h>
#                   [SET KEY=VALUE ...] [ONE_DENSITY])
# adds one rendered PNG to the art target <target> (created on first use and
# built with the program). SET replaces {{KEY}} in the SVG before rendering,
# which lets one source produce several variants of a picture. Beside it goes
# the same drawing at twice the size, "<name>@2x.png", for screens of high
# pixel density (shell/art_pictures.h picks it); ONE_DENSITY leaves it out
# (pictures rendered at every size they are used at anyway).
function(podium_render_svg target)
  cmake_parse_arguments(ARG "ONE_DENSITY" "SOURCE;OUTPUT" "SIZE;SET" ${ARGN})
  set(out ${PODIUM_BIN_DIR}/${ARG_OUTPUT})
  list(GET ARG_SIZE 0 w)
  list(GET ARG_SIZE 1 h)
  get_filename_component(src ${ARG_SOURCE} ABSOLUTE)
  # Make does not create an output's folder (Ninja does); the rule makes it,
  # so that any generator builds the art.
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PODIUM_BUILD_TOOL_ENVIRONMENT}
            $<TARGET_FILE:podium_artgen> svg ${src} ${out} ${w} ${h} ${ARG_SET}
    DEPENDS podium_artgen ${src}
    COMMENT "Rendering ${ARG_OUTPUT}"
    VERBATIM)
  _podium_art_attach(${target} ${out})
  if(NOT ARG_ONE_DENSITY)
    string(REGEX REPLACE "\\.png$" "@2x.png" out2 ${out})
    math(EXPR w2 "${w} * 2")
    math(EXPR h2 "${h} * 2")
    add_custom_command(
      OUTPUT ${out2}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PODIUM_BUILD_TOOL_ENVIRONMENT}
              $<TARGET_FILE:podium_artgen> svg ${src} ${out2} ${w2} ${h2} ${ARG_SET}
      DEPENDS podium_artgen ${src}
      COMMENT "Rendering ${ARG_OUTPUT} at twice the density"
      VERBATIM)
    _podium_art_attach(${target} ${out2})
  endif()
endfunction()

# podium_generate_art(<target> OUTPUT <path below bin/> COMMAND <artgen args...>
#                     [DEPENDS files...])
# for pictures and sounds made by drawing or synthesis code in podium_artgen.
function(podium_generate_art target)
  cmake_parse_arguments(ARG "" "OUTPUT" "COMMAND;DEPENDS" ${ARGN})
  set(out ${PODIUM_BIN_DIR}/${ARG_OUTPUT})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${PODIUM_BUILD_TOOL_ENVIRONMENT}
            $<TARGET_FILE:podium_artgen> ${ARG_COMMAND} ${out}
    DEPENDS podium_artgen ${ARG_DEPENDS}
    COMMENT "Generating ${ARG_OUTPUT}"
    VERBATIM)
  _podium_art_attach(${target} ${out})
endfunction()

function(_podium_art_attach target out)
  if(NOT TARGET ${target})
    add_custom_target(${target} ALL)
    set_property(GLOBAL APPEND PROPERTY PODIUM_ART_TARGETS ${target})
  endif()
  # Outputs of custom commands are only visible in the folder that made them,
  # so each folder of art sources has an art target of its own.
  target_sources(${target} PRIVATE ${out})
  # What lands in the data folder is also a template of the installed
  # program's data folder (cmake/PodiumPackage.cmake).
  file(RELATIVE_PATH rel ${PODIUM_BIN_DIR} ${out})
  if(rel MATCHES "^data/")
    set_property(GLOBAL APPEND PROPERTY PODIUM_DATA_OUTPUTS ${out})
  endif()
endfunction()
