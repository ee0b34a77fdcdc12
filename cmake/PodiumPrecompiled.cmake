# Precompiled headers. Nearly every file includes a good part of Qt, and every
# test Google Test as well; parsing those headers again for each file is
# about a third of a build's time. Three small libraries precompile them once
# (the window-free set, the set with widgets, the tests' set) and the other
# targets reuse theirs. A precompiled header is only used with the
# definitions it was made with: these carry just the ones every target has
# (Qt Core and Gui, QT_NO_DEBUG, and Google Test's for the tests), since a
# compiler refuses or ignores one made with a definition the file lacks.
# The window-free libraries get the set without widgets, so that a widget
# there still fails to compile.
# Test code is compiled without optimisation: it is thin, and optimising
# Google Test's expanded assertions took more than half of each test file's
# compile time, so the whole build waited on it. What the tests exercise is
# linked from the libraries, built as the program is. The tests' precompiled
# headers are made the same way, since a compiler refuses a precompiled
# header made at another level of optimisation.
set(podium_test_code_options $<IF:$<CXX_COMPILER_ID:MSVC>,/Od,-O0>)

option(PODIUM_PRECOMPILE_HEADERS "Precompile the Qt and Google Test headers once for all targets" ON)

set(podium_pch_core_headers
  <QByteArray> <QColor> <QCoreApplication> <QDir> <QElapsedTimer> <QEvent> <QFile> <QFileInfo>
  <QGuiApplication> <QImage> <QList> <QObject> <QPainter> <QPixmap> <QPoint> <QProcess> <QRandomGenerator>
  <QRect> <QRegion> <QScreen> <QSize> <QString> <QStringList> <QThread> <QTimer>
  <algorithm> <functional> <memory> <optional> <vector>)
set(podium_pch_widgets_headers ${podium_pch_core_headers}
  <QApplication> <QCloseEvent> <QKeyEvent> <QLabel> <QMouseEvent> <QPaintEvent> <QPushButton> <QWidget>)
set(podium_pch_tests_headers ${podium_pch_widgets_headers} <QTemporaryDir> <gtest/gtest.h>)

if(PODIUM_PRECOMPILE_HEADERS)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/podium_pch_anchor.cpp
       CONTENT "// Only here to give the precompiled headers a target.\n")
  foreach(kind core widgets tests)
    add_library(podium_pch_${kind} STATIC ${CMAKE_BINARY_DIR}/podium_pch_anchor.cpp)
    target_link_libraries(podium_pch_${kind} PRIVATE Qt6::Core Qt6::Gui)
    target_precompile_headers(podium_pch_${kind} PRIVATE ${podium_pch_${kind}_headers})
  endforeach()
  # The widgets' headers without Qt Widgets' definition, which a window-free
  # test does not have.
  foreach(kind widgets tests)
    target_include_directories(podium_pch_${kind} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  find_package(GTest REQUIRED)
  target_link_libraries(podium_pch_tests PRIVATE GTest::gtest)
  target_compile_options(podium_pch_tests PRIVATE ${podium_test_code_options})
endif()

# podium_precompiled(<core|widgets|tests> targets...) lets the targets use
# that set of precompiled headers; the tests' set also makes them test code,
# compiled as above.
function(podium_precompiled kind)
  if(kind STREQUAL "tests")
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE ${podium_test_code_options})
    endforeach()
  endif()
  if(PODIUM_PRECOMPILE_HEADERS)
    foreach(target ${ARGN})
      target_precompile_headers(${target} REUSE_FROM podium_pch_${kind})
    endforeach()
  endif()
endfunction()
