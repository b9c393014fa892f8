# tandorn_wpis_pulpitu(<template> <output> <program>)
# Writes the desktop entry <template> with @TANDORN_EXEC@ replaced by the Exec
# value that starts <program> (an absolute path): quoted, with the quoting's
# escapes (" ` $ \ behind a backslash, % doubled) and then the string escape
# of a backslash and the control characters, as ElementLogowania::wartoscExec writes it.
function(tandorn_wpis_pulpitu szablon wynik program)
    set(cytat "${program}")
    string(REPLACE "\\" "\\\\" cytat "${cytat}")
    string(REPLACE "\"" "\\\"" cytat "${cytat}")
    string(REPLACE "`" "\\`" cytat "${cytat}")
    string(REPLACE "$" "\\$" cytat "${cytat}")
    string(REPLACE "%" "%%" cytat "${cytat}")
    string(REPLACE "\\" "\\\\" cytat "${cytat}")
    string(REPLACE "\n" "\\n" cytat "${cytat}")
    string(REPLACE "\t" "\\t" cytat "${cytat}")
    string(REPLACE "\r" "\\r" cytat "${cytat}")
    set(TANDORN_EXEC "\"${cytat}\"")
    configure_file("${szablon}" "${wynik}" @ONLY)
endfunction()
