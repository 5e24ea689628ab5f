# Screenshots of the game and the tour, made by the programs themselves at
# build time on the headless backend (apps/screenshots), named after their
# reverse-DNS ids: screenshots/<id>.png in the build tree. The AppStream
# data names them by FIFTEEN_SCREENSHOT_URL/<id>.png when that is given:
# that is where the distributor publishes these files.
if(NOT TARGET fifteen-tour)
  return()
endif()
add_executable(fifteen-screenshots apps/screenshots/main.cpp)
target_link_libraries(fifteen-screenshots PRIVATE game tour backend_window backend_scripted)
set(FIFTEEN_SCREENSHOTS ${CMAKE_BINARY_DIR}/screenshots/${FIFTEEN_APP_ID}.png
                        ${CMAKE_BINARY_DIR}/screenshots/${FIFTEEN_TOUR_APP_ID}.png)
add_custom_command(OUTPUT ${FIFTEEN_SCREENSHOTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/screenshots
  COMMAND fifteen-screenshots ${FIFTEEN_SCREENSHOTS}
  DEPENDS fifteen-screenshots
  COMMENT "Screenshots of the game and the tour, by themselves"
  VERBATIM)
add_custom_target(fifteen_screenshots ALL DEPENDS ${FIFTEEN_SCREENSHOTS})
