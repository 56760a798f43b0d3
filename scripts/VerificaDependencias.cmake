# Fails when the program needs, at its start, a library that only some users
# need: the mail library (and with it the TLS libraries), the spreadsheet
# library, the chart library and the server's client library are plug-ins,
# loaded when first used.
#   cmake -DPROGRAMA=<the program's file> -P VerificaDependencias.cmake
#
# The list is the dynamic loader's own (ldd: the loader maps the program's
# libraries and theirs, names them and stops before the program runs), so it
# is what a start maps; reading every library's headers from CMake took
# seconds of the suite's time.

execute_process(COMMAND ldd ${PROGRAMA}
  OUTPUT_VARIABLE lista
  ERROR_VARIABLE erro
  RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "ldd não listou as bibliotecas do programa (${resultado}):\n${erro}")
endif()
if(NOT lista MATCHES "libQt6Core")
  message(FATAL_ERROR "A lista das bibliotecas do programa não tem a do Qt:\n${lista}")
endif()

set(erros "")
string(REPLACE "\n" ";" linhas "${lista}")
foreach(linha IN LISTS linhas)
  string(STRIP "${linha}" linha)
  # "nome => caminho (endereço)", or "nome (endereço)", or "nome => not found".
  string(REGEX REPLACE "^([^ \t]+).*$" "\\1" nome "${linha}")
  get_filename_component(nome "${nome}" NAME)
  if(nome MATCHES "curl|xlsxwriter|Qt6Charts|Qt6OpenGL|libpq")
    string(APPEND erros "  ${nome}\n")
  endif()
endforeach()

if(erros)
  message(FATAL_ERROR "O programa carrega no arranque bibliotecas dos módulos:\n${erros}")
endif()
