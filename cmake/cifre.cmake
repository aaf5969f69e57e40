# SPDX-License-Identifier: ISC
# SPDX-FileCopyrightText: 2026 Officina Velmora
# The figures that the Italian list's size gives, for the documents that
# the build fills in (the manual page, LEGGIMI.txt, TERZE-PARTI.txt), so
# that they follow the list as the program's own --help does:
#   VELMORA_PAROLE_QUANTE  the words of the list
#   VELMORA_BIT_PAROLA     log2 of that, to two decimals, with a comma
#   VELMORA_PAROLE_MINIME  the fewest words a passphrase has: the fewest k
#                          with n^k >= 67^8, as the program counts them
#   VELMORA_PAROLE_64, VELMORA_PAROLE_80, VELMORA_PAROLE_100
#                          the fewest words for 64, 80 and 100 bits
#   VELMORA_BIT_PAROLE_80  the bits of that many words for 80
#   VELMORA_RIGHE_PAROLE   "5 parole 59,0 bit, 6 parole 70,8, ...": the
#                          fewest words, then those for 64, 80 and 100
#                          bits, each more than the one before, as the
#                          table of --help has them
# CMake counts in 64-bit whole numbers: log2 is worked out in fixed point,
# 30 bits after the point, by squaring the mantissa one bit at a time,
# within a few parts in 2^30 of the truth.
set(velmora_uno 1073741824) # 2^30

# log2(n) times 2^30, for a whole n from 1 to 2^31.
function(velmora_log2 n uscita)
  set(esponente 0)
  set(x ${n})
  while(x GREATER 1)
    math(EXPR x "${x} >> 1")
    math(EXPR esponente "${esponente} + 1")
  endwhile()
  # The mantissa, in [1, 2), 30 bits after the point.
  math(EXPR m "(${n} << 30) >> ${esponente}")
  math(EXPR r "${esponente} << 30")
  foreach(bit RANGE 1 30)
    math(EXPR m "(${m} * ${m}) >> 30")
    if(m GREATER_EQUAL 2147483648)
      math(EXPR m "${m} >> 1")
      math(EXPR r "${r} + (1 << (30 - ${bit}))")
    endif()
  endforeach()
  set(${uscita} ${r} PARENT_SCOPE)
endfunction()

# A figure given times 2^30, rounded to `cifre` decimals, with a comma.
function(velmora_decimale valore cifre uscita)
  set(scala 1)
  foreach(i RANGE 1 ${cifre})
    math(EXPR scala "${scala} * 10")
  endforeach()
  math(EXPR arrotondato "(${valore} * ${scala} + (1 << 29)) >> 30")
  math(EXPR intero "${arrotondato} / ${scala}")
  math(EXPR resto "${arrotondato} % ${scala}")
  string(LENGTH "${resto}" lunghezza)
  while(lunghezza LESS cifre)
    string(PREPEND resto "0")
    math(EXPR lunghezza "${lunghezza} + 1")
  endwhile()
  set(${uscita} "${intero},${resto}" PARENT_SCOPE)
endfunction()

set(VELMORA_PAROLE_QUANTE ${velmora_quante})
velmora_log2(${velmora_quante} velmora_bit)
velmora_decimale(${velmora_bit} 2 VELMORA_BIT_PAROLA)

# n^k against 67^8 in whole numbers, the product kept from overflowing.
set(velmora_soglia 406067677556641) # 67^8
set(velmora_frasi 1)
set(VELMORA_PAROLE_MINIME 0)
while(velmora_frasi LESS velmora_soglia)
  math(EXPR velmora_tetto "${velmora_soglia} / ${velmora_quante}")
  if(velmora_frasi GREATER velmora_tetto)
    set(velmora_frasi ${velmora_soglia})
  else()
    math(EXPR velmora_frasi "${velmora_frasi} * ${velmora_quante}")
  endif()
  math(EXPR VELMORA_PAROLE_MINIME "${VELMORA_PAROLE_MINIME} + 1")
endwhile()

set(velmora_riga ${VELMORA_PAROLE_MINIME})
set(velmora_righe ${VELMORA_PAROLE_MINIME})
foreach(voluti 64 80 100)
  set(k 1)
  set(velmora_prodotto ${velmora_bit})
  math(EXPR velmora_soglia_bit "${voluti} << 30")
  while(velmora_prodotto LESS velmora_soglia_bit)
    math(EXPR k "${k} + 1")
    math(EXPR velmora_prodotto "${k} * ${velmora_bit}")
  endwhile()
  set(VELMORA_PAROLE_${voluti} ${k})
  if(k LESS_EQUAL velmora_riga)
    math(EXPR k "${velmora_riga} + 1")
  endif()
  set(velmora_riga ${k})
  list(APPEND velmora_righe ${k})
endforeach()

set(VELMORA_RIGHE_PAROLE "")
foreach(k IN LISTS velmora_righe)
  math(EXPR velmora_prodotto "${k} * ${velmora_bit}")
  velmora_decimale(${velmora_prodotto} 1 velmora_cifra)
  if(VELMORA_RIGHE_PAROLE STREQUAL "")
    set(VELMORA_RIGHE_PAROLE "${k} parole ${velmora_cifra} bit")
  else()
    string(APPEND VELMORA_RIGHE_PAROLE ", ${k} parole ${velmora_cifra}")
  endif()
endforeach()
math(EXPR velmora_prodotto "${VELMORA_PAROLE_80} * ${velmora_bit}")
velmora_decimale(${velmora_prodotto} 1 VELMORA_BIT_PAROLE_80)
