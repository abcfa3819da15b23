#!/usr/bin/python3
"""LibreOffice, headless, as the judge of its user dictionaries.

    libreoffice_judge.py PROFILE check WORDS
    libreoffice_judge.py PROFILE write NAME LANG WORDS

PROFILE is a user profile folder of its own for this run. LibreOffice reads
the lists in PROFILE/user/wordbook/ once, so a list to judge is put there
before the script starts it. WORDS is a file of words, UTF-8, one a line.

check prints, tab-separated, one line each:

    list NAME LANG TYPE        every dictionary LibreOffice loaded from the
                               wordbook: LANG as its header gives it
                               ("<none>": all languages), TYPE positive or
                               negative
    entry NAME WORD            each word it holds ("WORD==TEXT" with a model)
    language TAG               each language its spelling checker knows
    check LANGID BEFORE AFTER WORD
                               each of WORDS as the spelling checker judges
                               it for LANGID (1036 French, 1031 German): with
                               every user dictionary turned off, then with
                               standard.dic on; OK or BAD

write makes the dictionary NAME in the wordbook, language LANG ("" for all
languages), and adds WORDS to it with LibreOffice's own XDictionary.add and
store; it prints "refused WORD" for a word add() turns down.

Needs the python3-uno of the installed LibreOffice (/usr/bin/python3 on
Debian) and soffice on PATH.
"""

import os
import subprocess
import sys
import time

import uno
from com.sun.star.lang import Locale
from com.sun.star.linguistic2.DictionaryType import POSITIVE

LANGIDS = (1036, 1031)


def start(profile):
    pipe = "viruvu_judge_%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
         "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
         "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
    deadline = time.monotonic() + 120
    while True:
        try:
            return office, resolver.resolve(url)
        except Exception:
            if office.poll() is not None or time.monotonic() > deadline:
                office.kill()
                office.wait()
                sys.exit("soffice did not answer on its pipe")
            time.sleep(0.1)


def stop(office, context):
    try:
        context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context).terminate()
    except Exception:
        pass  # the bridge goes down while terminate() returns
    try:
        office.wait(timeout=60)
    except subprocess.TimeoutExpired:
        office.kill()
        office.wait()


def tag_of(locale):
    if not locale.Language or locale.Language == "zxx":
        return "<none>"
    return locale.Language + ("-" + locale.Country if locale.Country else "")


def locale_of(tag):
    language, _, country = tag.replace("_", "-").partition("-")
    return Locale(language, country, "")


def words_of(path):
    with open(path, encoding="utf-8") as file:
        return [line for line in file.read().split("\n") if line]


def check(context, wordbook, words):
    manager = context.ServiceManager
    dictionaries = manager.createInstanceWithContext(
        "com.sun.star.linguistic2.DictionaryList", context)
    folder = uno.systemPathToFileUrl(wordbook) + "/"
    users = [d for d in dictionaries.getDictionaries() if d.getLocation().startswith(folder)]
    for d in sorted(users, key=lambda d: d.getName()):
        print("list\t%s\t%s\t%s" % (d.getName(), tag_of(d.getLocale()),
                                    d.getDictionaryType().value.lower()))
        for entry in d.getEntries():
            text = entry.getReplacementText()
            print("entry\t%s\t%s" % (d.getName(),
                                     entry.getDictionaryWord() + ("==" + text if text else "")))

    # pyuno binds the dispatcher's XSpellChecker1::isValid(word, short
    # LANGID, properties), which takes the language as a number.
    checker = manager.createInstanceWithContext(
        "com.sun.star.linguistic2.LinguServiceManager", context).getSpellChecker()
    for tag in sorted(tag_of(locale) for locale in checker.getLocales()):
        print("language\t%s" % tag)

    def verdicts():
        return [["OK" if checker.isValid(w, langid, ()) else "BAD" for langid in LANGIDS]
                for w in words]

    for d in users:
        d.setActive(False)
    before = verdicts()
    standard = dictionaries.getDictionaryByName("standard.dic")
    if standard is not None:
        standard.setActive(True)
    after = verdicts()
    for word, was, now in zip(words, before, after):
        for langid, a, b in zip(LANGIDS, was, now):
            print("check\t%d\t%s\t%s\t%s" % (langid, a, b, word))


def write(context, wordbook, name, lang, words):
    dictionaries = context.ServiceManager.createInstanceWithContext(
        "com.sun.star.linguistic2.DictionaryList", context)
    url = uno.systemPathToFileUrl(os.path.join(wordbook, name))
    d = dictionaries.createDictionary(name, locale_of(lang), POSITIVE, url)
    dictionaries.addDictionary(d)
    for word in words:
        if not d.add(word, False, ""):
            print("refused\t%s" % word)
    d.store()


def main():
    args = sys.argv[1:]
    if len(args) < 2 or (args[1], len(args)) not in (("check", 3), ("write", 5)):
        sys.exit(__doc__)
    profile = os.path.abspath(args[0])
    wordbook = os.path.join(profile, "user", "wordbook")
    office, context = start(profile)
    try:
        if args[1] == "check":
            check(context, wordbook, words_of(args[2]))
        else:
            write(context, wordbook, args[2], args[3], words_of(args[4]))
    finally:
        stop(office, context)


if __name__ == "__main__":
    main()
