# podium_core_library(<folder> sources...) makes podium_<folder>_core, a
# window-free static library, and adds it to podium_core.
function(podium_core_library folder)
  set(lib podium_${folder}_core)
  add_library(${lib} STATIC ${ARGN})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${lib} PUBLIC Qt6::Core Qt6::Gui)
  target_link_libraries(podium_core INTERFACE ${lib})
  podium_precompiled(core ${lib})
endfunction()

# podium_widget_library(<folder> sources...) makes podium_<folder>, the
# folder's windows and widgets as a static library on top of its window-free
# core (when the folder has one). The program links every one of them, and a
# widget test links just the folders it needs.
function(podium_widget_library folder)
  set(lib podium_${folder})
  add_library(${lib} STATIC ${ARGN})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${lib} PUBLIC Qt6::Widgets Qt6::Svg Qt6::Multimedia)
  if(TARGET podium_${folder}_core)
    target_link_libraries(${lib} PUBLIC podium_${folder}_core)
  endif()
  target_link_libraries(podium PRIVATE ${lib})
  podium_precompiled(widgets ${lib})
endfunction()
