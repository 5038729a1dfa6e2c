# The tray menu: its texts, previews, building, search, keys and actions.
korvela_add_unit_test(status_menu_test
  ${CMAKE_CURRENT_LIST_DIR}/MenuTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClipThumbnailTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreviewMenuStyleTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusBarControllerTest.cpp
  LIBS korvela_menu korvela_store_test_support Qt6::Test)
