# Runs the stations' day and passes only when the run ended well and reported
# its saves: a process that printed its figures and then crashed at its end
# (exit code) fails as one that printed nothing.
#   cmake -DPROGRAMA=<publ_bench> -DFILTRO=<benchmark filter> -P VerificaDiaMisto.cmake
# Without a server there is no such benchmark: the output says so, and the
# test's SKIP_REGULAR_EXPRESSION takes it.

execute_process(COMMAND ${PROGRAMA} --benchmark_filter=${FILTRO}
  OUTPUT_VARIABLE saida
  ERROR_VARIABLE saida
  RESULT_VARIABLE resultado)
message("${saida}")
if(saida MATCHES "Failed to match any benchmarks")
  return()
endif()
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "O dia dos postos terminou com ${resultado}.")
endif()
if(NOT saida MATCHES "gravacoes_s=")
  message(FATAL_ERROR "O dia dos postos não deu as suas gravações.")
endif()
