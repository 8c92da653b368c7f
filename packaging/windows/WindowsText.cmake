# Writes the text file IN as OUT the way Notepad and every Windows editor read it at once: @PROJECT_VERSION@ filled
# in, CRLF line ends and the UTF-8 byte-order mark in front (without the mark, older Notepads take the Japanese words
# for the system's ANSI code page). Usage: cmake -DIN=... -DOUT=... -DPROJECT_VERSION=... -P WindowsText.cmake
file(READ ${IN} text)
string(CONFIGURE "${text}" text @ONLY)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${OUT} "${byte_order_mark}${text}")
