# Fails when a source file includes a layer it may not use.
#   cmake -DRAIZ=<src folder> "-DCAMADAS=core;controls;printing;shell;tables;..." -P VerificaCamadas.cmake
#
# core, controls, printing and shell stand in that order; each subsystem after
# them has its rules (files in the folder itself) and its windows and prints
# (files in its ui/ subfolder); app, above them all, sees everything. core and
# the rules of every subsystem see no widget: they include only core/ and the
# rules of the subsystems before them.

set(nucleo core controls printing shell app)

function(posicao camada saida)
  list(FIND CAMADAS ${camada} i)
  set(${saida} ${i} PARENT_SCOPE)
endfunction()

set(erros "")
foreach(camada IN LISTS CAMADAS)
  if(NOT IS_DIRECTORY ${RAIZ}/${camada})
    continue()
  endif()
  posicao(${camada} nivel)
  file(GLOB_RECURSE ficheiros ${RAIZ}/${camada}/*.h ${RAIZ}/${camada}/*.cpp)
  foreach(ficheiro IN LISTS ficheiros)
    file(RELATIVE_PATH relativo ${RAIZ} ${ficheiro})
    set(janela FALSE)
    # app registers the windows of every subsystem, so it sees them as a window does.
    if(relativo MATCHES "^[^/]+/ui/" OR camada STREQUAL "app")
      set(janela TRUE)
    endif()
    list(FIND nucleo ${camada} noNucleo)
    set(semWidgets FALSE)
    if(camada STREQUAL "core" OR (noNucleo EQUAL -1 AND NOT janela))
      set(semWidgets TRUE)
    endif()

    file(STRINGS ${ficheiro} linhas REGEX "^[ \t]*#[ \t]*include")
    foreach(linha IN LISTS linhas)
      if(linha MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/(ui/)?")
        set(alvo ${CMAKE_MATCH_1})
        set(alvoJanela FALSE)
        if(CMAKE_MATCH_2)
          set(alvoJanela TRUE)
        endif()
        posicao(${alvo} nivelAlvo)
        list(FIND nucleo ${alvo} alvoNucleo)
        set(permitido TRUE)
        if(nivelAlvo EQUAL -1)
          set(permitido FALSE)
        elseif(nivelAlvo GREATER nivel)
          set(permitido FALSE)
        elseif(semWidgets AND NOT alvo STREQUAL "core" AND (NOT alvoNucleo EQUAL -1 OR alvoJanela))
          set(permitido FALSE)
        elseif(NOT janela AND alvoJanela)
          set(permitido FALSE)
        endif()
        if(NOT permitido)
          string(APPEND erros "  ${relativo}: ${linha}\n")
        endif()
      elseif(semWidgets AND linha MATCHES "<Qt(Widgets|Gui|PrintSupport|Charts|OpenGL)/|<Q(Widget|Dialog|Application|Font|Icon|Painter|Pixmap|Image|Color)>")
        string(APPEND erros "  ${relativo}: ${linha}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(erros)
  message(FATAL_ERROR "Inclusões fora da camada:\n${erros}")
endif()
