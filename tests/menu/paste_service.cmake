korvela_add_unit_test(paste_service_tests ${CMAKE_CURRENT_LIST_DIR}/PasteServiceTest.cpp
  LIBS korvela_menu
)
