#!/usr/bin/python3
"""Enchant's own library as the judge of its personal lists.

    enchant_judge.py CONFIG_DIR TAG < WORDS

Asks libenchant-2, with its personal lists in CONFIG_DIR (ENCHANT_CONFIG_DIR,
where TAG.dic is the list of the dictionary TAG), about each word of WORDS
(UTF-8, one a line) as it is, with enchant_dict_check, and prints "OK\tWORD"
or "BAD\tWORD". Enchant's own command, enchant-2 -a, cuts its input into
words first (at "/", "=", a leading "*"), so it cannot be asked about such
words; the library can. Status 2 when there is no dictionary TAG.
"""

import ctypes
import os
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    config, tag = sys.argv[1:]
    os.environ["ENCHANT_CONFIG_DIR"] = config  # read when the broker starts
    enchant = ctypes.CDLL("libenchant-2.so.2")
    enchant.enchant_broker_init.restype = ctypes.c_void_p
    enchant.enchant_broker_request_dict.restype = ctypes.c_void_p
    enchant.enchant_broker_request_dict.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    enchant.enchant_dict_check.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_ssize_t]
    enchant.enchant_broker_free_dict.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    enchant.enchant_broker_free.argtypes = [ctypes.c_void_p]

    broker = enchant.enchant_broker_init()
    dictionary = enchant.enchant_broker_request_dict(broker, tag.encode())
    if not dictionary:
        print("no dictionary " + tag, file=sys.stderr)
        sys.exit(2)
    for word in sys.stdin.buffer.read().split(b"\n"):
        if word:
            good = enchant.enchant_dict_check(dictionary, word, len(word)) == 0
            print("%s\t%s" % ("OK" if good else "BAD", word.decode("utf-8")))
    enchant.enchant_broker_free_dict(broker, dictionary)
    enchant.enchant_broker_free(broker)


if __name__ == "__main__":
    main()
