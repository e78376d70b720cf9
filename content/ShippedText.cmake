# Writes every file named in LIST (one path a line) into OUT, one after another: the text whose
# characters the subset fonts keep.
#   cmake -DLIST=<file of paths> -DOUT=<text file> -P ShippedText.cmake
file(STRINGS "${LIST}" sources)
file(WRITE "${OUT}.tmp" "")
foreach(source ${sources})
    file(READ "${source}" text)
    file(APPEND "${OUT}.tmp" "${text}\n")
endforeach()
file(RENAME "${OUT}.tmp" "${OUT}")
