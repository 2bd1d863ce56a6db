# Texts chosen when the program is built: the About dialog's description,
# contact address and home page. They reach the code through the generated
# header BuildSettings.h.

set(ZORVANTI_CONTACT_EMAIL "zorvanti@example.org" CACHE STRING
  "Contact e-mail address shown in the About dialog after \"E-mail \".")
set(ZORVANTI_HOME_PAGE "https://zorvanti.example.org/" CACHE STRING
  "Home-page address: the About dialog's link text and the page it opens in the browser.")
set(ZORVANTI_ABOUT_DESCRIPTION
  "Zorvanti on tehty C++-kielellä ja Qt-kirjastolla, ja se toimii Linuxissa."
  "Peli on ilmainen: sen käyttö ei maksa mitään."
  "Jos huomaat pelissä vian, kerrothan siitä meille sähköpostilla."
  "Uusimman version pelistä voit aina ladata ilmaiseksi"
  "kotisivultamme."
  "Ohjelmoitko itsekin? Lähetä meille aineistoa, esimerkiksi"
  "linkkejä, pelilistoja ja tiedostoja."
  "Taustakuvat on suunnitellut Zorvanti-tiimi."
  "Terveisin Zorvanti-tiimi, 28.01.1999"
  CACHE STRING
  "The About dialog's description: nine lines of Finnish text separated by semicolons; each line is shown ended by CR LF.")

list(LENGTH ZORVANTI_ABOUT_DESCRIPTION zorvanti_description_lines)
if(NOT zorvanti_description_lines EQUAL 9)
  message(FATAL_ERROR
    "ZORVANTI_ABOUT_DESCRIPTION has ${zorvanti_description_lines} lines; the About dialog shows nine.")
endif()

# Turns a text into the body of a C++ string literal.
function(zorvanti_escape_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

zorvanti_escape_literal("${ZORVANTI_CONTACT_EMAIL}" ZORVANTI_CONTACT_EMAIL_LITERAL)
zorvanti_escape_literal("${ZORVANTI_HOME_PAGE}" ZORVANTI_HOME_PAGE_LITERAL)
set(ZORVANTI_ABOUT_DESCRIPTION_LITERALS "")
foreach(line IN LISTS ZORVANTI_ABOUT_DESCRIPTION)
  zorvanti_escape_literal("${line}" escaped)
  string(APPEND ZORVANTI_ABOUT_DESCRIPTION_LITERALS "    \"${escaped}\",\n")
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
  ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
target_include_directories(zorvanti_core PUBLIC ${CMAKE_BINARY_DIR}/generated)
