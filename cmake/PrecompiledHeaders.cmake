# Precompiled headers. The standard, Qt and gtest headers that nearly every file includes
# are parsed once per kind of target rather than once per file. Only installed headers:
# gcc instantiates at the end of every file each template its header's inline functions
# use, so a header of our own that a file does not include (the model's, say) would cost
# that file more than it saves the others.
#
# Each kind is compiled by a small object library, and every target of that kind reuses
# its header. gcc takes a precompiled header only where every macro it was compiled with
# is defined alike (QT_WIDGETS_LIB and the like come from the libraries linked), so a
# kind's object library links only what all of its users link too, and never one of
# its users. A user that cannot
# take the header gets an invalid-pch warning, which the warning-free build shows.

# Makes the precompiled header of one kind and hands it to its users. A target that
# defines a macro the headers read (glib's flags define _REENTRANT) compiles the kind's
# headers for itself: ALONE.
#   norvalle_header_kind(<kind> HEADERS <headers...> LIBS <libs...> USERS <targets...>
#                        [ALONE <targets...>])
function(norvalle_header_kind kind)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;USERS;ALONE" ${ARGN})
    set(owner norvalle_headers_${kind})
    set(source "${CMAKE_BINARY_DIR}/precompiled/${kind}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// The common headers of the ${kind} targets, compiled once.\n")
    add_library(${owner} OBJECT "${source}")
    target_link_libraries(${owner} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${owner} PRIVATE ${ARG_HEADERS})
    foreach(user IN LISTS ARG_USERS)
        if(TARGET ${user})
            target_precompile_headers(${user} REUSE_FROM ${owner})
        endif()
    endforeach()
    foreach(user IN LISTS ARG_ALONE)
        if(TARGET ${user})
            target_precompile_headers(${user} PRIVATE ${ARG_HEADERS})
        endif()
    endforeach()
endfunction()

# glib's structures have a member named `signals`, which Qt's headers define as a
# keyword: the files that include glib are compiled without the Qt headers before them.
#   norvalle_without_headers(<folder> <files...>)   (files relative to the folder)
function(norvalle_without_headers folder)
    list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/${folder}/" OUTPUT_VARIABLE files)
    set_source_files_properties(${files} DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}"
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

set(standard_headers
    <algorithm> <array> <chrono> <cmath> <cstdint> <filesystem> <functional> <map>
    <memory> <optional> <set> <string> <string_view> <utility> <vector>)
set(qt_headers ${standard_headers} <QObject> <QString> <QStringList>)
set(widget_headers ${qt_headers}
    <QWidget> <QPainter> <QPainterPath> <QFontMetricsF> <QLabel> <QLineEdit> <QPushButton>
    <QVBoxLayout> <QHBoxLayout>)
set(test_headers <gtest/gtest.h> <gmock/gmock.h>)

set(core_folders text base json calendar records agenda bookings planners cloud merge journal sync)
list(TRANSFORM core_folders PREPEND norvalle_ OUTPUT_VARIABLE core_libraries)
norvalle_header_kind(core HEADERS ${standard_headers}
    USERS ${core_libraries} norvalle_app_network)

norvalle_header_kind(qt HEADERS ${qt_headers} LIBS Qt6::Core
    ALONE norvalle_app_storage
    USERS norvalle_app_clock norvalle_app_services
          norvalle_app_presentation norvalle_app_presentation_gui norvalle_app_model_listing
          norvalle_app_platform norvalle_app_content norvalle_app_sync
          norvalle_app_model_state norvalle_app_model_agenda norvalle_app_model_operations
          norvalle_app_model_notifications norvalle_app_model_calendar
          norvalle_app_model_session norvalle_app_model norvalle_app_editor_assistant)
norvalle_without_headers(app storage/SecretServiceKeychain.cpp)

set(widget_libraries views backup editor items agenda pile screens shell shell_program)
list(TRANSFORM widget_libraries PREPEND norvalle_app_)
norvalle_header_kind(widgets HEADERS ${widget_headers}
    LIBS norvalle_app_model norvalle_app_presentation_gui Qt6::Widgets
    USERS ${widget_libraries})

if(NOT NORVALLE_BUILD_TESTS)
    return()
endif()

list(TRANSFORM core_folders PREPEND test_core_ OUTPUT_VARIABLE core_tests)
norvalle_header_kind(core_tests HEADERS ${standard_headers} ${test_headers}
    LIBS norvalle_test_support GTest::gmock
    USERS ${core_tests} test_app_network)

norvalle_header_kind(qt_tests HEADERS ${qt_headers} ${test_headers}
    LIBS norvalle_test_support Qt6::Core GTest::gmock
    USERS test_app_clock test_app_storage test_app_services test_app_platform
          test_app_content test_app_presentation test_resources)

norvalle_header_kind(model_tests HEADERS ${qt_headers} ${test_headers}
    LIBS norvalle_test_support_services norvalle_app_model GTest::gmock
    USERS test_app_model test_app_editor_assistant
    ALONE test_app_sync)
norvalle_without_headers(tests app/sync/CloudSyncKeychainTest.cpp)

set(widget_tests views backup editor items agenda pile screens shell)
list(TRANSFORM widget_tests PREPEND test_app_)
norvalle_header_kind(widget_tests HEADERS ${widget_headers} ${test_headers}
    LIBS norvalle_test_support_services norvalle_app_model norvalle_app_presentation_gui
         Qt6::Widgets GTest::gmock
    USERS ${widget_tests})
