" Vim as the judge of a list of its own words (a .add file), for
" spell_checkers_test.cpp. Run as `vim -u NONE -i NONE -N -es -S vim_judge.vim`,
" with the files in the environment:
"   JUDGE_FOLDER  a scratch folder, Vim's runtime path: an empty main spell
"                 file is made there, so that only the list counts
"   JUDGE_LIST    the list, NAME.add (made as Vim makes it when missing)
"   JUDGE_INPUT   one request a line: "check WORD" answers whether Vim takes
"                 WORD as spelled; "good WORD", "wrong WORD", "rare WORD" and
"                 "undo WORD" change the list as zg, zw, :spellrare and zug do
"   JUDGE_OUTPUT  the answers, "OK<tab>WORD" or "BAD<tab>WORD", one a line
set encoding=utf-8
let &runtimepath = $JUDGE_FOLDER
call mkdir($JUDGE_FOLDER . '/spell', 'p')
call writefile([], $JUDGE_FOLDER . '/empty.txt')
silent execute 'mkspell!' fnameescape($JUDGE_FOLDER . '/spell/xx')
      \ fnameescape($JUDGE_FOLDER . '/empty.txt')
if filereadable($JUDGE_LIST)
  silent execute 'mkspell!' fnameescape($JUDGE_LIST)
endif
set spelllang=xx
let &spellfile = $JUDGE_LIST
set spell
let s:commands = {'good': 'spellgood', 'wrong': 'spellwrong', 'rare': 'spellrare',
      \ 'undo': 'spellundo'}
let s:answers = []
for s:line in readfile($JUDGE_INPUT)
  let s:request = matchstr(s:line, '^\S*')
  let s:word = s:line[len(s:request) + 1:]
  if s:request == 'check'
    call add(s:answers, (spellbadword(s:word)[0] == '' ? 'OK' : 'BAD') . "\t" . s:word)
  else
    silent execute s:commands[s:request] s:word
  endif
endfor
call writefile(s:answers, $JUDGE_OUTPUT)
qall!
