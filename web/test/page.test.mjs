// The page as a person uses it, in a real browser (Debian's Chromium,
// headless): copied alone into an empty folder and opened from there, it
// loads without a request to anywhere and without an error; its labelled
// controls, reached from the keyboard, convert a dictionary and a list and
// offer the file made for download, with the native program's bytes; and
// it fits a phone's width and 200% zoom.
//
//   VIRUVU_PAGE=build-web/viruvu.html VIRUVU_NATIVE=build/viruvu node --test web/test/*.test.mjs

import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, test } from 'node:test';
import {
  dictionary,
  latin1,
  nativeRun,
  numbered,
  openedForTests,
  openPage,
  pagePath,
  temporaryFolder,
  utf16,
  utf8,
  withLostSector,
} from './harness.mjs';

// Zebra, apple, café, Üno and straße in code page 850.
const small = dictionary('Zebra', 'apple', 'caf\x82', '\x9ano', 'stra\xe1e');
// Sixty words, w000 to w059, in three blocks, with the sector that holds
// entries 23 to 46 lost: w023 to w045 go with it, and w022, whose text and
// NUL lie before it, stays.
const lostSector = withLostSector(dictionary(...numbered(0, 60)), 1024);
const salvaged = [...numbered(0, 23), ...numbered(46, 60)];

const opened = openedForTests();

// axe-core, as npm gives it, run in the page as it stands: every violation
// of WCAG 2.1 A and AA, by rule and the elements it names.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    for (const details of document.querySelectorAll('details')) details.open = true;
    const found = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    });
    if (found.passes.length < 10) return [{ rule: 'axe ran too few rules', nodes: [] }];
    return found.violations.map((violation) => ({
      rule: violation.id,
      nodes: violation.nodes.map((node) => node.target.join(' ')),
    }));
  });
}

// The control whose <label> reads `text`.
async function labelled(page, text) {
  const handle = await page.evaluateHandle(
    (text) =>
      [...document.querySelectorAll('label')].find((label) => label.textContent.trim() === text)
        ?.control ?? null,
    text,
  );
  const control = handle.asElement();
  assert.ok(control, `no control labelled "${text}"`);
  return control;
}

// Picks the option shown as `text` in the select `select`.
async function choose(select, text) {
  const value = await select.evaluate(
    (select, text) => [...select.options].find((option) => option.text === text)?.value,
    text,
  );
  assert.ok(value !== undefined, `no option "${text}"`);
  await select.select(value);
}

// Files of `bytes` by name in a folder of their own, for the file control.
function onDisk(files) {
  const folder = temporaryFolder();
  return Object.entries(files).map(([name, bytes]) => {
    writeFileSync(join(folder, name), bytes);
    return join(folder, name);
  });
}

// Clicks "Download" and gives the name and bytes of the file the browser
// saved.
async function download(page) {
  const folder = temporaryFolder();
  const session = await opened.browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  const link = await page.waitForSelector('aria/Download[role="link"]', { visible: true });
  await link.click();
  for (let waited = 0; waited < 10000; waited += 50) {
    const saved = readdirSync(folder).filter((name) => !name.endsWith('.crdownload'));
    if (saved.length === 1) return { name: saved[0], bytes: readFileSync(join(folder, saved[0])) };
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.fail('nothing was downloaded');
}

// Chooses `files` and waits until they are taken (the page names each, once
// the program has told a list's format), and a dictionary among them
// checked.
async function open(page, files) {
  const chooser = await labelled(page, 'Dictionary or word list');
  await chooser.uploadFile(...onDisk(files));
  // The files named as chosen: the names of the files chosen before may
  // still stand there.
  await page.waitForFunction(
    (names) => {
      const shown = [...document.querySelectorAll('#chosen li')].map((item) => item.textContent);
      return shown.length === names.length && names.every((name, i) => shown[i].startsWith(`${name}: `));
    },
    {},
    Object.keys(files),
  );
  const told = await page.$$eval('#chosen li', (items) => items.map((item) => item.textContent));
  if (told.some((line) => / dictionary/.test(line))) {
    await page.waitForSelector('#dictionary-check', { visible: true });
  }
}

// Chooses `files`, sets the controls, converts, and waits for the result.
async function convert(page, files, settings = {}) {
  await open(page, files);
  if (settings.to) await choose(await labelled(page, 'Convert to'), settings.to);
  if (settings.from) await choose(await labelled(page, 'The word list is'), settings.from);
  if (settings.language) await (await labelled(page, 'Language')).type(settings.language);
  if (settings.salvage !== undefined) {
    const salvage = await labelled(page, 'Salvage its words');
    if ((await salvage.evaluate((box) => box.checked)) !== settings.salvage) await salvage.click();
  }
  const button = await page.$('aria/Convert[role="button"]');
  await button.click();
  await page.waitForFunction(() => document.querySelector('#summary').textContent !== '');
}

const valueOf = async (page, label) => (await labelled(page, label)).evaluate((s) => s.value);
const consoleText = (page) => page.$eval('#console', (element) => element.textContent);
const summaryText = (page) => page.$eval('#summary', (element) => element.textContent);
const chosenText = (page) => page.$eval('#chosen', (element) => element.innerText);
const lostRows = (page) =>
  page.$$eval('#lost tbody tr', (rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));
// What the result shows by default: not what stays closed behind "Details".
const shownText = (page) =>
  page.$eval('#result', (main) => {
    for (const details of main.querySelectorAll('details')) details.open = false;
    return main.innerText;
  });
const checkText = (page) => page.$eval('#check-lines', (element) => element.textContent);
const isShown = (element) => element.evaluate((shown) => shown.checkVisibility());
const tableWords = (page) =>
  page.$$eval('#words tbody tr', (rows) => rows.map((row) => row.cells[1].textContent));

describe('opened alone from an empty folder', () => {
  test('asks for nothing outside itself, shows no error and says so', async () => {
    const { page, seen, url } = await openPage(opened.browser);
    const run = await page.evaluate(() => window.viruvu.run(['--version'], {}));
    assert.equal(run.stdout, 'viruvu 1.1\n');
    assert.deepEqual(seen.requests, [url]);
    assert.deepEqual(seen.errors, []);
    assert.deepEqual(readdirSync(seen.folder), ['viruvu.html']);
    const text = await page.$eval('main', (main) => main.innerText);
    assert.match(text, /Nothing leaves this computer\./);
    await page.close();
  });

  test('is under 1.5 MB', () => {
    assert.ok(statSync(pagePath).size < 1_500_000, `${statSync(pagePath).size} bytes`);
  });
});

describe('its labelled controls', () => {
  let page;
  let seen;
  beforeEach(async () => {
    ({ page, seen } = await openPage(opened.browser));
  });
  afterEach(async () => {
    await page.close();
    assert.deepEqual(seen.errors, [], "errors in the page's console");
  });

  test('convert a dictionary to Word, the words shown and CUSTOM.DIC offered', async () => {
    await convert(page, { 'QN.D02': small }, { to: 'Word' });
    assert.equal(await summaryText(page), '5 words are in CUSTOM.DIC.');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'summary');
    const top = await page.$eval('#summary', (element) => element.getBoundingClientRect().top);
    assert.ok(top >= 0 && top < 800, `the sentence at ${top} px, out of view`);
    const made = await download(page);
    assert.equal(made.name, 'CUSTOM.DIC');
    assert.ok(made.bytes.equals(utf16('Zebra\r\napple\r\ncafé\r\nstraße\r\nÜno\r\n')));
    const native = nativeRun(['-y', '-c', '850', '-f', 'word', '-l', 'CUSTOM.DIC', 'R', '.'], {
      'QN.D02': small,
    });
    assert.ok(made.bytes.equals(native.files['CUSTOM.DIC']), "the native program's bytes");
    assert.match(await consoleText(page), /^There are {4}5 words in the dictionary\.$/m);
    assert.deepEqual(await tableWords(page), ['Zebra', 'apple', 'café', 'straße', 'Üno']);
    const shown = await shownText(page);
    const commandLine = ['--', 'viruvu:', 'Personal Dictionary Utility', 'Is this what you want', 'usage'];
    for (const word of commandLine) {
      assert.ok(!shown.includes(word), `"${word}" shown: ${shown}`);
    }
    const live = await page.$$eval('[aria-live], [role="status"]', (all) => all.map((e) => e.id));
    assert.deepEqual(live, ['summary'], 'only the sentence is a live region');
    assert.match(await page.$eval('#places', (e) => e.innerText), /%APPDATA%\\Microsoft\\UProof/);
    assert.match(await page.$eval('#replacing', (e) => e.textContent), /would be lost/);
  });

  test('convert a list back to QN.D02, naming the word the code page lacks', async () => {
    const list = utf8('café\nŴales\nnaïve\n');
    await convert(page, { 'PERSONAL.LEX': list });
    assert.equal(await valueOf(page, 'Convert to'), 'dictionary');
    const made = await download(page);
    assert.equal(made.name, 'QN.D02');
    const native = nativeRun(['-y', '-c', '850', '-l', 'PERSONAL.LEX', 'W', '.'], {
      'PERSONAL.LEX': list,
    });
    assert.ok(made.bytes.equals(native.files['QN.D02']), "the native program's bytes");
    const shown = await consoleText(page);
    assert.match(shown, /^Not in code page 850, left out: Ŵales$/m);
    assert.match(shown, /^There are {4}2 words in the dictionary\.$/m);
    assert.deepEqual(await tableWords(page), ['café', 'naïve']);
    assert.equal(await summaryText(page), '2 words are in QN.D02. 1 word was left out.');
    assert.deepEqual(await lostRows(page), [
      ['Ŵales', 'left out: it has a letter code page 850 lacks'],
    ]);
  });

  // An old DOS list in code page 850: très and à la whole, where a plain
  // import splits them at 0x8A and 0xA0.
  test('read an old DOS PERSONAL.LEX in the code page chosen, its words whole', async () => {
    const list = latin1('caf\x82\r\ntr\x8As\r\n\xA0la\r\nZebra\r\n\x1A');
    await convert(page, { 'PERSONAL.LEX': list });
    const made = await download(page);
    const native = nativeRun(['-y', '-c', '850', '-l', 'PERSONAL.LEX', 'W', '.'], {
      'PERSONAL.LEX': list,
    });
    assert.match(native.stdout.toString(), /^Taken as text in code page 850, not UTF-8\.$/m);
    assert.ok(made.bytes.equals(native.files['QN.D02']), "the native program's bytes");
    assert.deepEqual(await tableWords(page), ['Zebra', 'café', 'très', 'ála']);
    const words = () => page.$eval('#code-page-words', (line) => line.textContent);
    assert.equal(await words(), "In code page 850, the list's words read: café, très, ála.");
    await choose(await labelled(page, 'Code page of the dictionary'), '437');
    await page.waitForFunction(() => /437/.test(document.querySelector('#code-page-words').textContent));
    assert.equal(await words(), "In code page 437, the list's words read: café, très, ála.");
    await choose(await labelled(page, 'Code page of the dictionary'), '866');
    await page.waitForFunction(() => /866/.test(document.querySelector('#code-page-words').textContent));
    assert.equal(await words(), "In code page 866, the list's words read: cafВ, trКs, аla.");
  });

  test('take files dropped anywhere on the page', async () => {
    await page.evaluate(() => {
      const dropped = new DataTransfer();
      dropped.items.add(new File(['pear\r\n'], 'PERSONAL.LEX'));
      document.body.dispatchEvent(
        new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }),
      );
    });
    await page.waitForFunction(() => document.querySelector('#chosen li'));
    assert.equal(await chosenText(page), 'PERSONAL.LEX: a word list');
    await (await page.$('aria/Convert[role="button"]')).click();
    await page.waitForFunction(() => document.querySelector('#summary').textContent !== '');
    assert.equal(await summaryText(page), '1 word is in QN.D02.');
  });

  // What is no list makes nothing: a picture is told as no text as it is
  // chosen and refused with a sentence; an empty list makes no dictionary.
  const nothingMade = [
    ['a picture', { 'holiday.png': latin1('\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0') },
      'holiday.png: not a word list: it holds bytes that no text holds',
      /^holiday\.png is not a word list: it holds bytes that no text holds\. Nothing was made\./],
    ['an empty file', { 'PERSONAL.LEX': utf8('') }, 'PERSONAL.LEX: a word list',
      /^PERSONAL\.LEX holds no word: nothing was made\.$/],
  ];
  for (const [what, files, told, sentence] of nothingMade) {
    test(`refuse ${what} with a sentence, and offer nothing`, async () => {
      await convert(page, files);
      assert.equal(await chosenText(page), told);
      assert.match(await summaryText(page), sentence);
      assert.equal(await page.$eval('#download-line', (line) => line.hidden), true);
    });
  }

  test('merge a dictionary into the Chrome list chosen with it', async () => {
    const list = utf8('banana\napple\nchecksum_v1 = 0');
    await convert(page, { 'QN.D02': small, 'Custom Dictionary.txt': list });
    assert.equal(await valueOf(page, 'Convert to'), 'chrome');
    assert.equal(await (await labelled(page, 'Merge')).evaluate((box) => box.checked), true);
    const made = await download(page);
    assert.equal(made.name, 'Custom Dictionary.txt');
    const native = nativeRun(
      ['-y', '-c', '850', '-f', 'chrome', '-m', '-l', 'Custom Dictionary.txt', 'R', '.'],
      { 'QN.D02': small, 'Custom Dictionary.txt': list },
    );
    assert.ok(made.bytes.equals(native.files['Custom Dictionary.txt']), "the native program's bytes");
    assert.match(await consoleText(page), /^4 words added, 1 already there\.$/m);
    assert.equal(await summaryText(page), '4 words added to Custom Dictionary.txt; 1 was there already.');
    assert.match(await page.$eval('#close-first', (e) => e.textContent), /^Close Chrome before/);
  });

  // Word 365's list, UTF-16, under its own name: told by its mark, merged
  // into, and downloaded under that same name.
  test("merge into Word's RoamingCustom.dic, which keeps its name", async () => {
    const list = utf16('banana\r\n');
    await open(page, { 'QN.D02': small, 'RoamingCustom.dic': list });
    assert.match(await chosenText(page), /^RoamingCustom\.dic: Word's list, UTF-16$/m);
    await convert(page, { 'QN.D02': small, 'RoamingCustom.dic': list });
    const made = await download(page);
    assert.equal(made.name, 'RoamingCustom.dic');
    const native = nativeRun(
      ['-y', '-c', '850', '-f', 'word', '-m', '-l', 'RoamingCustom.dic', 'R', '.'],
      { 'QN.D02': small, 'RoamingCustom.dic': list },
    );
    assert.ok(made.bytes.equals(native.files['RoamingCustom.dic']), "the native program's bytes");
  });

  test('show why a damaged dictionary is not converted, and offer nothing', async () => {
    await convert(page, { 'QN.D02': small.subarray(0, 700) }, { to: 'Firefox', salvage: false });
    const shown = await consoleText(page);
    assert.match(shown, /^Unexpected error reading personal dictionary\.$/m);
    assert.match(await summaryText(page), /^The dictionary is damaged, so nothing was made\./);
    assert.equal(await page.$eval('#download-line', (line) => line.hidden), true);
  });

  // What the check shows as a file is opened: its lines and, for a damaged
  // dictionary, the offer to salvage, reached from the keyboard next.
  const checks = [
    [
      'a sound dictionary',
      { 'QN.D02': small },
      'Checking the personal dictionary...\nThe dictionary is sound: 5 words in 1 block.\n',
    ],
    [
      'a dictionary with a lost sector',
      { 'QN.D02': lostSector },
      'Checking the personal dictionary...\n' +
        'Blocks 1-2, entries 23-46, offset 1024: a lost sector: all its 512 bytes are 0x00\n' +
        'The dictionary is damaged: 1 fault.\n' +
        'viruvu: ./QN.D02: it is damaged; viruvu --salvage R recovers its words\n',
    ],
    [
      'a dictionary cut short, renamed',
      { 'QN.D02.old': small.subarray(0, 700) },
      'Checking the personal dictionary...\n' +
        'Block 0, entry 8, offset 700: the file ends here, 188 bytes into the block\n' +
        'The dictionary is damaged: 1 fault.\n' +
        'viruvu: ./QN.D02: it is damaged; viruvu --salvage R recovers its words\n',
    ],
  ];
  for (const [what, files, lines] of checks) {
    test(`check ${what} as it is opened`, async () => {
      await open(page, files);
      assert.equal(await checkText(page), lines);
      const salvage = await labelled(page, 'Salvage its words');
      const damaged = lines.includes('damaged');
      assert.equal(await isShown(salvage), damaged, 'the offer to salvage');
      assert.equal(await salvage.evaluate((box) => box.checked), damaged, 'the salvage ticked');
      if (!damaged) return;
      assert.match(await chosenText(page), /: a damaged dictionary$/);
      await (await labelled(page, 'Dictionary or word list')).focus();
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'salvage');
    });
  }

  // A dictionary to each list and that list back, through the controls, as
  // the native program converts them: the list's name as the browser saves
  // it, without a leading dot. The page takes the list back for what the
  // program tells from its bytes or that name: where neither tells (the dot
  // gone, no folder named enchant) it is taken as a PERSONAL.LEX, and its
  // format is chosen by hand.
  const roundTrips = [
    ['PERSONAL.LEX', '', 'PERSONAL.LEX', [], 'lex'],
    ['hunspell', 'fr_FR', 'hunspell_fr_FR', ['-f', 'hunspell', '--lang', 'fr_FR'], 'lex'],
    ['aspell', 'fr', 'aspell.fr.pws', ['-f', 'aspell', '--lang', 'fr'], 'aspell'],
    ['LibreOffice', '', 'standard.dic', ['-f', 'libreoffice'], 'libreoffice'],
    ['Word', '', 'CUSTOM.DIC', ['-f', 'word'], 'word'],
    ['Enchant', 'fr_FR', 'fr_FR.dic', ['-f', 'enchant', '--lang', 'fr_FR'], 'lex'],
    ['Firefox', '', 'persdict.dat', ['-f', 'firefox'], 'firefox'],
    ['Chrome', '', 'Custom Dictionary.txt', ['-f', 'chrome'], 'chrome'],
  ];
  for (const [to, language, saved, options, taken] of roundTrips) {
    test(`convert a dictionary to ${to} and back, with the native program's bytes`, async () => {
      await convert(page, { 'QN.D02': small }, { to, language });
      const list = await download(page);
      assert.equal(list.name, saved);
      const exported = nativeRun(['-y', '-c', '850', ...options, '-l', saved, 'R', '.'], {
        'QN.D02': small,
      });
      assert.ok(list.bytes.equals(exported.files[saved]), "the native program's list");
      await open(page, { [saved]: list.bytes });
      assert.equal(await valueOf(page, 'The word list is'), taken, 'the format taken');
      await convert(page, { [saved]: list.bytes }, { from: to });
      const made = await download(page);
      assert.equal(made.name, 'QN.D02');
      const imported = nativeRun(['-y', '-c', '850', ...options, '-l', saved, 'W', '.'], {
        [saved]: list.bytes,
      });
      assert.ok(made.bytes.equals(imported.files['QN.D02']), "the native program's dictionary");
      assert.ok(made.bytes.equals(small), 'the dictionary it came from');
    });
  }

  // The format is the program's word: what it takes the list for without
  // -f, by its header before its name.
  test("take a LibreOffice list named mots.dic by its header, not as Enchant's", async () => {
    const list = utf8('OOoUserDict1\nlang: fr-FR\ntype: positive\n---\nqx=ab\ncaf\u00e9\n');
    await convert(page, { 'mots.dic': list });
    assert.equal(await valueOf(page, 'The word list is'), 'libreoffice');
    const made = await download(page);
    const native = nativeRun(['-y', '-c', '850', '-l', 'mots.dic', 'W', '.'], { 'mots.dic': list });
    assert.match(native.stdout.toString(), /^Taken as LibreOffice's list, as its first line tells/m);
    assert.ok(made.bytes.equals(native.files['QN.D02']), "the native program's dictionary");
    assert.match(await consoleText(page), /^LibreOffice's hyphenation and other marks taken out/m);
    assert.deepEqual(await tableWords(page), ['caf\u00e9', 'qxab']);
  });

  test('offer the formats the program lists, and the language its list names', async () => {
    const programs = nativeRun(['--formats'])
      .stdout.toString()
      .trim()
      .split('\n')
      .map((line) => JSON.parse(line).program);
    await open(page, { 'QN.D02': small, 'mine.txt': utf8('personal_ws-1.1 de 0\n') });
    const offered = await (await labelled(page, 'Convert to')).evaluate((select) =>
      [...select.options].map((option) => option.text),
    );
    assert.deepEqual(offered, [...programs, 'QN.D02 (the dictionary)']);
    assert.equal(await valueOf(page, 'Convert to'), 'aspell');
    assert.equal(await valueOf(page, 'Language'), 'de');
  });

  // "Language" offers the tags as the program chosen writes them, and
  // checks any other.
  test('offer each program its own language tags, and refuse what is no tag', async () => {
    await open(page, { 'QN.D02': small });
    const tags = async () =>
      page.$$eval('#language-tags option', (options) => options.map((option) => option.value));
    await choose(await labelled(page, 'Convert to'), 'LibreOffice');
    assert.ok((await tags()).includes('fr-FR'), (await tags()).join(' '));
    await choose(await labelled(page, 'Convert to'), 'hunspell');
    assert.ok((await tags()).includes('de_DE'));
    await choose(await labelled(page, 'Convert to'), 'aspell');
    assert.ok((await tags()).includes('fr'));
    await (await labelled(page, 'Language')).type('fr FR');
    await (await page.$('aria/Convert[role="button"]')).click();
    await page.waitForFunction(() => document.querySelector('#summary').textContent !== '');
    assert.match(await summaryText(page), /^“fr FR” is no language tag/);
    assert.equal(await page.$eval('#download-line', (line) => line.hidden), true);
  });

  test('convert from a dictionary chosen alone after a list was', async () => {
    await open(page, { 'PERSONAL.LEX': utf8('pear\n') });
    await open(page, { 'QN.D02': small });
    assert.equal(await valueOf(page, 'Convert to'), 'lex');
    await (await page.$('aria/Convert[role="button"]')).click();
    const made = await download(page);
    assert.equal(made.name, 'PERSONAL.LEX');
    assert.ok(made.bytes.equals(utf8('Zebra\r\napple\r\ncafé\r\nstraße\r\nÜno\r\n')), made.bytes.toString());
  });

  test('check no word list, and forget a damaged dictionary when another file is chosen', async () => {
    await open(page, { 'QN.D02': lostSector });
    await (await labelled(page, 'Salvage its words')).click();
    await open(page, { 'PERSONAL.LEX': utf8('pear\n') });
    assert.equal(await isShown(await page.$('#dictionary-check')), false);
    const salvage = await labelled(page, 'Salvage its words');
    assert.equal(await isShown(salvage), false);
    assert.equal(await salvage.evaluate((box) => box.checked), false);
  });

  // The words a lost sector left, salvaged into a list of each kind, new or
  // merged into, with the native program's bytes and the salvage's lines.
  const salvages = [
    {
      what: 'to Word',
      files: { 'QN.D02': lostSector },
      to: 'Word',
      args: ['-y', '-c', '850', '-f', 'word', '--salvage', '-l', 'CUSTOM.DIC', 'R', '.'],
      made: 'CUSTOM.DIC',
      bytes: utf16(salvaged.map((word) => `${word}\r\n`).join('')),
      count: '37 words recovered, 1 damaged place skipped.',
    },
    {
      what: 'merged into the Firefox list chosen with it',
      files: { 'QN.D02': lostSector, 'persdict.dat': utf8('w000\nzebra\n') },
      args: ['-y', '-c', '850', '-f', 'firefox', '-m', '--salvage', '-l', 'persdict.dat', 'R', '.'],
      made: 'persdict.dat',
      bytes: utf8(['w000', 'zebra', ...salvaged.slice(1)].map((word) => `${word}\n`).join('')),
      count: '36 words added, 1 already there.',
    },
  ];
  for (const { what, files, to, args, made, bytes, count } of salvages) {
    test(`salvage a dictionary with a lost sector ${what}`, async () => {
      await convert(page, files, { to, salvage: true });
      const saved = await download(page);
      assert.equal(saved.name, made);
      assert.ok(saved.bytes.equals(bytes), saved.bytes.toString('hex'));
      const native = nativeRun(args, files);
      assert.equal(native.status, 0);
      assert.ok(saved.bytes.equals(native.files[made]), "the native program's bytes");
      const shown = await consoleText(page);
      assert.match(
        shown,
        /^Blocks 1-2, entries 23-46, offset 1024: a lost sector: all its 512 bytes are 0x00$/m,
      );
      assert.ok(shown.split('\n').includes(count), shown);
      assert.deepEqual(await tableWords(page), salvaged);
      const caption = await page.$eval('#words-caption', (element) => element.textContent);
      assert.equal(caption, 'The words salvaged: 37');
    });
  }

  test('are reached from the keyboard in order', async () => {
    const reached = [];
    for (let i = 0; i < 5; i += 1) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => {
        const focused = document.activeElement;
        return (focused.labels?.[0] ?? focused).textContent.trim();
      }));
    }
    assert.deepEqual(reached, [
      'Dictionary or word list',
      'Convert to',
      'Code page of the dictionary',
      'Merge',
      'Convert',
    ]);
  });
});

describe('axe-core at WCAG 2.1 AA', () => {
  const states = [
    ['before a conversion', null, {}],
    ['after a conversion with a word left out', { 'PERSONAL.LEX': utf8('café\nŴales\n') }, {}],
    ['after a salvage', { 'QN.D02': lostSector }, { to: 'LibreOffice', salvage: true }],
    ['after a refusal', { 'holiday.png': latin1('\x89PNG\r\n\x1A\n\0\0\0\rIHDR') }, {}],
  ];
  for (const [when, files, settings] of states) {
    test(`finds no violation ${when}`, async () => {
      const { page } = await openPage(opened.browser);
      if (files) await convert(page, files, settings);
      assert.deepEqual(await axeViolations(page), []);
      await page.close();
    });
  }
});

// The page as a person sees it, where VIRUVU_SCREENSHOTS names a folder:
// before and after a conversion, at 1280 pixels, a phone's 360 and 200%
// zoom of 1280.
describe('screenshots', { skip: !process.env.VIRUVU_SCREENSHOTS }, () => {
  const screens = [
    ['1280', 1280, 1],
    ['360', 360, 2],
    ['zoom-200', 640, 2],
  ];
  for (const [name, width, scale] of screens) {
    test(`at ${name}`, async () => {
      const folder = process.env.VIRUVU_SCREENSHOTS;
      mkdirSync(folder, { recursive: true });
      const { page } = await openPage(opened.browser);
      await page.setViewport({ width, height: 800, deviceScaleFactor: scale });
      await page.screenshot({ path: join(folder, `${name}-before.png`), fullPage: true });
      await convert(page, { 'QN.D02': lostSector }, { to: 'Firefox', salvage: true });
      await page.screenshot({ path: join(folder, `${name}-after.png`) });
      await page.screenshot({ path: join(folder, `${name}-after-full.png`), fullPage: true });
      await page.close();
    });
  }
});

describe('at a phone\'s width and at 200% zoom', () => {
  const screens = [
    ['a phone, 320 pixels wide', 320, 3],
    ['a phone, 360 pixels wide', 360, 3],
    ['200% zoom of a window 1280 pixels wide', 640, 2],
  ];
  const shown = [
    ['a conversion', { 'QN.D02': small }, { to: 'LibreOffice' }],
    ['a check and a salvage', { 'QN.D02': lostSector }, { to: 'LibreOffice', salvage: true }],
  ];
  for (const [what, width, scale] of screens) {
    for (const [which, files, settings] of shown) {
      test(`nothing is cut off: ${which} on ${what}`, async () => {
        const { page } = await openPage(opened.browser);
        await page.setViewport({ width, height: 800, deviceScaleFactor: scale });
        await convert(page, files, settings);
        await page.waitForSelector('#words tbody tr');
        const overflow = await page.evaluate(
          () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
        );
        assert.equal(overflow, 0, 'the page scrolls sideways');
        await page.close();
      });
    }
  }
});
