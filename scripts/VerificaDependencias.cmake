# Fails when the program needs, at its start, a library that only some users
# need: the mail library (and with it the TLS libraries), the spreadsheet
# library, the chart library and the server's client library are plug-ins,
# loaded when first used.
#   cmake -DPROGRAMA=<the program's file> -P VerificaDependencias.cmake

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${PROGRAMA}
  RESOLVED_DEPENDENCIES_VAR resolvidas
  UNRESOLVED_DEPENDENCIES_VAR desconhecidas)

set(erros "")
foreach(dependencia IN LISTS resolvidas desconhecidas)
  get_filename_component(nome ${dependencia} NAME)
  if(nome MATCHES "curl|xlsxwriter|Qt6Charts|Qt6OpenGL|libpq")
    string(APPEND erros "  ${nome}\n")
  endif()
endforeach()

if(erros)
  message(FATAL_ERROR "O programa carrega no arranque bibliotecas dos módulos:\n${erros}")
endif()
