// window.viruvu.run in a real browser (Debian's Chromium, headless) gives
// the native program's status, standard output and error and files, byte
// for byte, for a table of runs: both directions, every code page and
// format, merges, dry runs, the question declined, checks and salvages,
// failures and refusals.
//
//   VIRUVU_PAGE=build-web/viruvu.html VIRUVU_NATIVE=build/viruvu node --test web/test/*.test.mjs

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  dictionary,
  latin1,
  lex,
  nativeRun,
  numbered,
  openedForTests,
  pageRun,
  utf16,
  utf8,
  withLostSector,
} from './harness.mjs';

// Every byte from 0x80 up behind an x, but those the dictionary's lists
// take as separators (0x89-0x8D, 0xA0): each code page's every character.
const everyByte = [];
for (let byte = 0x80; byte <= 0xff; byte += 1) {
  if (!(byte >= 0x89 && byte <= 0x8d) && byte !== 0xa0) everyByte.push(`x${String.fromCharCode(byte)}`);
}

// Letters of every code page and of none, one decomposed, and a quote
// mark no DOS code page has.
const letters = utf8(
  ['café', 'Żubr', 'Жук', 'œuvre', 'São', 'Ærø', 'řeka', 'cafe\u0301', '’quoted', 'naïve', 'Québec']
    .map((word) => `${word}\n`)
    .join(''),
);

const codePages = ['437', '850', '852', '860', '863', '865', '866'];
const everyByteDictionary = dictionary(...everyByte);
const small = dictionary('Zebra', 'apple', 'caf\x82', '\x9ano', 'stra\xe1e');
// Sixty words in three blocks, with the sector that holds entries 23 to 46
// lost.
const lostSector = withLostSector(dictionary(...numbered(0, 60)), 1024);
// The same sixty words with their second and third blocks swapped: the
// export would end at the high marker, before the second block's words, and
// fails; the salvage names the block that breaks the order.
const swappedBlocks = (() => {
  const bytes = Buffer.from(dictionary(...numbered(0, 60)));
  return Buffer.concat([bytes.subarray(0, 1018), bytes.subarray(1524), bytes.subarray(1018, 1524)]);
})();
const wordsOf2920 = Array.from({ length: 2920 }, (_, i) => `w${String(i).padStart(4, '0')}`);

const runs = [
  // Both directions, plain, and the question.
  ['export', ['-y', 'R', '.', '.'], { 'QN.D02': small }],
  ['import', ['-y', 'W', '.', '.'], { 'PERSONAL.LEX': lex('pear', 'apple', 'x\x01y', '..LAYOUT 5', 'k') }],
  ['import answered yes', ['W', '.', '.'], { 'PERSONAL.LEX': lex('pear') }, 'yes\n'],
  ['import declined', ['W', '.', '.'], { 'PERSONAL.LEX': lex('pear'), 'QN.D02': small }, 'n\n'],
  ['export declined by the end of input', ['R', '.', '.'], { 'QN.D02': small }, ''],
  ...codePages.map((codePage) => [
    `export, every character of ${codePage}`,
    ['-y', '-c', codePage, 'R', '.', '.'],
    { 'QN.D02': everyByteDictionary },
  ]),
  ...codePages.map((codePage) => [
    `import in ${codePage}`,
    ['-y', '-c', codePage, 'W', '.', '.'],
    { 'PERSONAL.LEX': letters },
  ]),
  ['import of NUL bytes in UTF-8 text', ['-y', '-c', '850', 'W', '.', '.'], { 'PERSONAL.LEX': utf8('cafe\u0301\0x\nab\0cd\n\0\n') }],
  ['import of text that is not UTF-8', ['-y', '-c', '850', 'W', '.', '.'], { 'PERSONAL.LEX': latin1('caf\xe9\n') }],

  // Every format, both ways.
  ['to hunspell', ['-y', '-f', 'hunspell', '-l', '.hunspell_fr_FR', 'R', '.'], { 'QN.D02': small }],
  ['to aspell', ['-y', '-f', 'aspell', '--lang', 'fr_FR', '-l', '.aspell.fr.pws', 'R', '.'], { 'QN.D02': small }],
  ['to aspell, no language', ['-y', '-f', 'aspell', '-l', '.aspell.fr.pws', 'R', '.'], { 'QN.D02': small }],
  ['to LibreOffice', ['-y', '-f', 'libreoffice', '--lang', 'fr-FR', '-l', 'standard.dic', 'R', '.'], { 'QN.D02': small }],
  ['to Word', ['-y', '-f', 'word', '-l', 'CUSTOM.DIC', 'R', '.'], { 'QN.D02': small }],
  ['to Enchant', ['-y', '-f', 'enchant', '-l', 'fr_FR.dic', 'R', '.'], { 'QN.D02': small }],
  ['to Firefox', ['-y', '-f', 'firefox', '-l', 'persdict.dat', 'R', '.'], { 'QN.D02': small }],
  ['to Chrome', ['-y', '-f', 'chrome', '-l', 'Custom Dictionary.txt', 'R', '.'], { 'QN.D02': small }],
  ['to PERSONAL.LEX in UTF-8', ['-y', '-c', '850', '-l', 'words.txt', 'R', '.'], { 'QN.D02': small }],
  // The messages go to standard error while the list takes standard output,
  // and back to standard output in the next run.
  ['to standard output', ['-y', '-c', '850', '-l', '-', 'R', '.'], { 'QN.D02': small }],
  ['from standard input', ['-y', '-c', '850', '-l', '-', 'W', '.'], {}, 'café\npear\n'],
  ['from hunspell', ['-y', '-f', 'hunspell', '-l', 'h', 'W', '.'], { h: utf8('*lundi\nmardi/S\ncafé\n') }],
  ['from aspell', ['-y', '-f', 'aspell', '-l', 'a', 'W', '.'], { a: utf8('personal_ws-1.1 fr 3 utf-8\ncafé\nœuvre\n3e\n') }],
  ['from aspell in Latin-1', ['-y', '-f', 'aspell', '-l', 'a', 'W', '.'], { a: latin1('personal_ws-1.1 fr 1\ncaf\xe9\n') }],
  [
    'from LibreOffice',
    ['-y', '-f', 'libreoffice', '-l', 'standard.dic', 'W', '.'],
    { 'standard.dic': utf8('OOoUserDict1\nlang: fr-FR\ntype: positive\n---\ncafé\nhy=phen\n# not\n') },
  ],
  [
    'from a LibreOffice list of words to avoid',
    ['-y', '-f', 'libreoffice', '-l', 'standard.dic', 'W', '.'],
    { 'standard.dic': utf8('OOoUserDict1\nlang: <none>\ntype: negative\n---\nbad\n') },
  ],
  ['from Word', ['-y', '-f', 'word', '-l', 'CUSTOM.DIC', 'W', '.'], { 'CUSTOM.DIC': utf16('café\r\nœuvre\r\nŴales\r\n') }],
  ['from Word, big-endian', ['-y', '-f', 'word', '-l', 'CUSTOM.DIC', 'W', '.'], { 'CUSTOM.DIC': Buffer.from([0xfe, 0xff, 0, 0x63, 0, 0xe9]) }],
  ['from Word, half a pair', ['-y', '-f', 'word', '-l', 'CUSTOM.DIC', 'W', '.'], { 'CUSTOM.DIC': Buffer.from([0xff, 0xfe, 0x3d, 0xd8, 0x0a, 0]) }],
  ['from Word in Windows-1252', ['-y', '-f', 'word', '-l', 'CUSTOM.DIC', 'W', '.'], { 'CUSTOM.DIC': latin1('caf\xe9\r\n\x93q\x94\r\n\x80\r\n') }],
  ['from Word, a byte Windows-1252 lacks', ['-y', '-f', 'word', '-l', 'CUSTOM.DIC', 'W', '.'], { 'CUSTOM.DIC': latin1('caf\xe9\r\nx\x81\r\n') }],
  ['from Enchant', ['-y', '-f', 'enchant', '-l', 'fr.dic', 'W', '.'], { 'fr.dic': utf8('# comment\ncafé  \r\n#x\n') }],
  ['from Firefox', ['-y', '-f', 'firefox', '-l', 'persdict.dat', 'W', '.'], { 'persdict.dat': utf8('café\r\n\r\nœuvre\n') }],
  [
    'from Chrome, a wrong checksum',
    ['-y', '-f', 'chrome', '-l', 'c.txt', 'W', '.'],
    { 'c.txt': utf8('apple\ncafé\nchecksum_v1 = 00000000000000000000000000000000') },
  ],
  [
    'from Chrome, the right checksum',
    ['-y', '-f', 'chrome', '-l', 'c.txt', 'W', '.'],
    { 'c.txt': utf8('apple\nchecksum_v1 = 30c6677b833454ad2df762d3c98d2409') },
  ],

  // Merges and dry runs.
  ['merge into the dictionary', ['-y', '-m', 'W', '.', '.'], { 'QN.D02': small, 'PERSONAL.LEX': lex('apple', 'kiwi', 'kiwi') }],
  [
    'merge into a Chrome list',
    ['-y', '-m', '-f', 'chrome', '-l', 'c.txt', 'R', '.'],
    { 'QN.D02': small, 'c.txt': utf8('apple\nbanana\nchecksum_v1 = 1') },
  ],
  [
    'merge into an aspell list',
    ['-y', '-m', '-f', 'aspell', '-l', 'a.pws', 'R', '.'],
    { 'QN.D02': small, 'a.pws': latin1('personal_ws-1.1 fr 1\nd\xe9j\xe0\n') },
  ],
  ['merge into a Word list', ['-y', '-m', '-f', 'word', '-l', 'W.DIC', 'R', '.'], { 'QN.D02': small, 'W.DIC': utf16('apple\r\n') }],
  ['merge without a dictionary', ['-y', '-m', 'W', '.', '.'], { 'PERSONAL.LEX': lex('b', 'a', 'b') }],
  ['dry run of an import', ['-n', 'W', '.', '.'], { 'PERSONAL.LEX': lex('pear'), 'QN.D02': small }],
  ['dry run of a merge', ['-n', '-m', '-f', 'firefox', '-l', 'p', 'R', '.'], { 'QN.D02': small, p: utf8('x\n') }],

  // Checks and salvages, and the merge that refuses a damaged dictionary.
  ['check of a sound dictionary', ['C', '.'], { 'QN.D02': small }],
  ['check, the letter as a word', ['check', '.'], { 'QN.D02': everyByteDictionary }],
  ['check of a dictionary with a lost sector', ['C', '.'], { 'QN.D02': lostSector }],
  ['check of a dictionary cut short', ['C', '.'], { 'QN.D02': small.subarray(0, 700) }],
  ['check without a dictionary', ['C', '.'], {}],
  ['salvage', ['-y', '--salvage', 'R', '.', '.'], { 'QN.D02': lostSector }],
  ['salvage declined', ['--salvage', 'R', '.', '.'], { 'QN.D02': lostSector }, 'n\n'],
  ['salvage of a sound dictionary', ['-y', '--salvage', 'R', '.', '.'], { 'QN.D02': small }],
  [
    'salvage to Word in 850',
    ['-y', '-c', '850', '-f', 'word', '--salvage', '-l', 'CUSTOM.DIC', 'R', '.'],
    { 'QN.D02': lostSector },
  ],
  [
    'salvage merged into a Firefox list',
    ['-y', '-m', '--salvage', '-f', 'firefox', '-l', 'p', 'R', '.'],
    { 'QN.D02': lostSector, p: utf8('w000\nzebra\n') },
  ],
  ['dry run of a salvage', ['-n', '--salvage', 'R', '.', '.'], { 'QN.D02': lostSector }],
  ['salvage with W', ['-y', '--salvage', 'W', '.', '.'], { 'PERSONAL.LEX': lex('pear') }],
  ['export of a dictionary with a lost sector', ['-y', 'R', '.', '.'], { 'QN.D02': lostSector }],
  ['export of a dictionary with two blocks swapped', ['-y', 'R', '.', '.'], { 'QN.D02': swappedBlocks }],
  ['salvage of a dictionary with two blocks swapped', ['-y', '--salvage', 'R', '.', '.'], { 'QN.D02': swappedBlocks }],
  ['check of a dictionary with two blocks swapped', ['C', '.'], { 'QN.D02': swappedBlocks }],
  ['salvage of an empty file', ['-y', '--salvage', 'R', '.', '.'], { 'QN.D02': Buffer.alloc(0) }],
  [
    'merge into a dictionary with a lost sector',
    ['-y', '-m', 'W', '.', '.'],
    { 'QN.D02': lostSector, 'PERSONAL.LEX': lex('kiwi') },
  ],

  // Failures, refusals and the usage.
  ['no dictionary', ['-y', 'R', '.', '.'], {}],
  ['a damaged dictionary', ['-y', 'R', '.', '.'], { 'QN.D02': small.subarray(0, 700) }],
  ['a dictionary in lower case', ['-y', 'R', '.', '.'], { 'qn.d02': small }],
  ['two dictionaries in different cases', ['-y', 'R', '.', '.'], { 'qn.d02': small, 'QN.D02': small }],
  ['the two files are one', ['-y', '-l', 'QN.D02', 'R', '.'], { 'QN.D02': small }],
  ['a UTF-16 PERSONAL.LEX', ['-y', 'W', '.', '.'], { 'PERSONAL.LEX': Buffer.from('a\0b\0\r\0\n\0', 'latin1') }],
  ['too many words', ['-y', 'W', '.', '.'], { 'PERSONAL.LEX': lex(...wordsOf2920) }],
  ['an unknown option', ['-x', 'R', '.', '.']],
  ['an unknown format', ['--format=nope', 'R', '.', '.']],
  ['an unknown code page', ['--codepage=999', 'R', '.', '.']],
  ['an option cut short', ['--code=850', '-y', 'R', '.', '.'], { 'QN.D02': small }],
  ['an option cut short two ways', ['--ver', 'R', '.', '.']],
  ['an option without its value', ['R', '.', '.', '-c']],
  ['an unknown option letter', ['X', '.', '.']],
  ['too few arguments', ['R', '.']],
  ['an empty directory', ['R', '', '.']],
  ['the help', ['--help']],
  ['the help, as Windows asks', ['/?']],
  ['the version', ['--version']],
];

const opened = openedForTests();

// The native program's output as text: it must be UTF-8, so that the
// call's text stands for the same bytes.
function text(bytes, what) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
  } catch {
    assert.fail(`the native program's ${what} is not UTF-8`);
  }
}

describe('window.viruvu.run gives the native program\'s results', () => {
  for (const [name, args, files = {}, stdin = ''] of runs) {
    test(name, async () => {
      const native = nativeRun(args, files, stdin);
      const browserRun = await pageRun(opened.page, args, files, stdin);
      assert.equal(browserRun.status, native.status, 'status');
      assert.equal(browserRun.stdout, text(native.stdout, 'standard output'));
      assert.equal(browserRun.stderr, text(native.stderr, 'standard error'));
      assert.deepEqual(Object.keys(browserRun.files).sort(), Object.keys(native.files).sort());
      for (const [file, bytes] of Object.entries(native.files)) {
        assert.ok(browserRun.files[file].equals(bytes), `${file} differs`);
      }
    });
  }
});
