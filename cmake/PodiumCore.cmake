# podium_core_library(<folder> sources...) makes podium_<folder>_core, a
# window-free static library, and adds it to podium_core.
function(podium_core_library folder)
  set(lib podium_${folder}_core)
  add_library(${lib} STATIC ${ARGN})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${lib} PUBLIC Qt6::Core Qt6::Gui)
  target_link_libraries(podium_core INTERFACE ${lib})
endfunction()
