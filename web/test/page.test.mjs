// The page as a person uses it, in a real browser (Debian's Chromium,
// headless): copied alone into an empty folder and opened from there, it
// loads without a request to anywhere and without an error; its labelled
// controls, reached from the keyboard, convert a dictionary and a list and
// offer the file made for download, with the native program's bytes; and
// it fits a phone's width and 200% zoom.
//
//   VIRUVU_PAGE=build-web/viruvu.html VIRUVU_NATIVE=build/viruvu node --test web/test/*.test.mjs

import assert from 'node:assert/strict';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, test } from 'node:test';
import {
  dictionary,
  latin1,
  nativeRun,
  openedForTests,
  openPage,
  pagePath,
  temporaryFolder,
  utf16,
  utf8,
} from './harness.mjs';

// Zebra, apple, café, Üno and straße in code page 850.
const small = dictionary('Zebra', 'apple', 'caf\x82', '\x9ano', 'stra\xe1e');

const opened = openedForTests();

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

// Chooses `files`, sets the controls, converts, and waits for the result.
async function convert(page, files, settings = {}) {
  const chooser = await labelled(page, 'Dictionary or word list');
  await chooser.uploadFile(...onDisk(files));
  await page.waitForFunction(
    (count) => document.querySelector('#chosen').textContent.split('; ').length === count,
    {},
    Object.keys(files).length,
  );
  if (settings.to) await choose(await labelled(page, 'Convert to'), settings.to);
  const button = await page.$('aria/Convert[role="button"]');
  await button.click();
  await page.waitForFunction(() => document.querySelector('#console').textContent !== '');
}

const consoleText = (page) => page.$eval('#console', (element) => element.textContent);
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
    const made = await download(page);
    assert.equal(made.name, 'CUSTOM.DIC');
    assert.ok(made.bytes.equals(utf16('Zebra\r\napple\r\ncafé\r\nstraße\r\nÜno\r\n')));
    const native = nativeRun(['-y', '-c', '850', '-f', 'word', '-l', 'CUSTOM.DIC', 'R', '.'], {
      'QN.D02': small,
    });
    assert.ok(made.bytes.equals(native.files['CUSTOM.DIC']), "the native program's bytes");
    assert.match(await consoleText(page), /^There are {4}5 words in the dictionary\.$/m);
    assert.deepEqual(await tableWords(page), ['Zebra', 'apple', 'café', 'straße', 'Üno']);
  });

  test('convert a list back to QN.D02, naming the word the code page lacks', async () => {
    const list = utf8('café\nŴales\nnaïve\n');
    await convert(page, { 'PERSONAL.LEX': list });
    assert.equal(await (await labelled(page, 'Convert to')).evaluate((s) => s.value), 'dictionary');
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
  });

  test('read a PERSONAL.LEX that is not UTF-8 as the dictionary\'s own bytes', async () => {
    const list = latin1('caf\x82\r\nZebra\r\n');
    await convert(page, { 'PERSONAL.LEX': list });
    const made = await download(page);
    const native = nativeRun(['-y', '-l', 'PERSONAL.LEX', 'W', '.'], { 'PERSONAL.LEX': list });
    assert.ok(made.bytes.equals(native.files['QN.D02']), "the native program's bytes");
    assert.deepEqual(await tableWords(page), ['Zebra', 'café']);
  });

  test('merge a dictionary into the Chrome list chosen with it', async () => {
    const list = utf8('banana\napple\nchecksum_v1 = 0');
    await convert(page, { 'QN.D02': small, 'Custom Dictionary.txt': list });
    assert.equal(await (await labelled(page, 'Convert to')).evaluate((s) => s.value), 'chrome');
    assert.equal(await (await labelled(page, 'Merge')).evaluate((box) => box.checked), true);
    const made = await download(page);
    assert.equal(made.name, 'Custom Dictionary.txt');
    const native = nativeRun(
      ['-y', '-c', '850', '-f', 'chrome', '-m', '-l', 'Custom Dictionary.txt', 'R', '.'],
      { 'QN.D02': small, 'Custom Dictionary.txt': list },
    );
    assert.ok(made.bytes.equals(native.files['Custom Dictionary.txt']), "the native program's bytes");
    assert.match(await consoleText(page), /^4 words added, 1 already there\.$/m);
  });

  test('show why a damaged dictionary is not converted, and offer nothing', async () => {
    await convert(page, { 'QN.D02': small.subarray(0, 700) }, { to: 'Firefox' });
    const shown = await consoleText(page);
    assert.match(shown, /^Unexpected error reading personal dictionary\.$/m);
    assert.equal(await page.$eval('#download-line', (line) => line.hidden), true);
  });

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

describe('at a phone\'s width and at 200% zoom', () => {
  for (const [what, width, scale] of [
    ['a phone, 320 pixels wide', 320, 3],
    ['200% zoom of a window 1280 pixels wide', 640, 2],
  ]) {
    test(`nothing is cut off: ${what}`, async () => {
      const { page } = await openPage(opened.browser);
      await page.setViewport({ width, height: 800, deviceScaleFactor: scale });
      await convert(page, { 'QN.D02': small }, { to: 'LibreOffice' });
      await page.waitForSelector('#words tbody tr');
      const overflow = await page.evaluate(
        () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
      );
      assert.equal(overflow, 0, 'the page scrolls sideways');
      await page.close();
    });
  }
});
