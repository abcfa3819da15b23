// What the page's tests and benchmark share: the page opened in Debian's
// Chromium through puppeteer-core, and runs of the native program and of
// the page on the same files, each giving {status, stdout, stderr, files}
// with the files as Buffers.
//
//   VIRUVU_PAGE    the page (build-web/viruvu.html)
//   VIRUVU_NATIVE  the native program (build/viruvu)
//   VIRUVU_CHROMIUM  the browser, /usr/bin/chromium unless given

import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} names no file: set it (see web/test/harness.mjs)`);
  return resolve(value);
}

export const pagePath = required('VIRUVU_PAGE');
export const nativePath = required('VIRUVU_NATIVE');

// A new empty folder, removed when the process ends.
const folders = [];
process.on('exit', () => {
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
});
export function temporaryFolder() {
  folders.push(mkdtempSync(join(tmpdir(), 'viruvu-page-')));
  return folders.at(-1);
}

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.VIRUVU_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new'],
  });
}

// For the tests of the file that calls it: a browser, and the page opened
// in it, in `opened.browser` and `opened.page` once the tests start.
export function openedForTests() {
  const opened = {};
  before(async () => {
    opened.browser = await launchBrowser();
    opened.page = (await openPage(opened.browser)).page;
  });
  after(() => opened.browser?.close());
  return opened;
}

// A tab showing the page, copied alone into an empty folder and opened
// from there, with what it asked for and the errors its console showed.
export async function openPage(browser) {
  const folder = temporaryFolder();
  const copy = join(folder, 'viruvu.html');
  copyFileSync(pagePath, copy);
  const page = await browser.newPage();
  const seen = { requests: [], errors: [], folder };
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  page.on('pageerror', (error) => seen.errors.push(error.message));
  const url = pathToFileURL(copy).href;
  await page.goto(url, { waitUntil: 'load' });
  return { page, seen, url };
}

// The native program run with `args` in a folder of `files`, as its
// current directory, with `stdin` as standard input.
export function nativeRun(args, files = {}, stdin = '') {
  const folder = temporaryFolder();
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
  const run = spawnSync(nativePath, args, { cwd: folder, input: stdin });
  const left = {};
  for (const name of readdirSync(folder)) left[name] = readFileSync(join(folder, name));
  return { status: run.status, stdout: run.stdout, stderr: run.stderr, files: left };
}

// The same run through window.viruvu.run in `page`. The files cross into
// the page and back as base64; the streams come back as the call gives
// them, as text.
export async function pageRun(page, args, files = {}, stdin = '') {
  const encoded = Object.fromEntries(
    Object.entries(files).map(([name, bytes]) => [name, Buffer.from(bytes).toString('base64')]),
  );
  const result = await page.evaluate(
    async (args, encoded, stdin) => {
      const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const base64Of = (bytes) => btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
      const files = Object.fromEntries(
        Object.entries(encoded).map(([name, base64]) => [name, bytesOf(base64)]),
      );
      const run = await window.viruvu.run(args, files, stdin);
      const made = Object.entries(run.files).map(([name, bytes]) => [name, base64Of(bytes)]);
      return { ...run, files: Object.fromEntries(made) };
    },
    args,
    encoded,
    stdin,
  );
  for (const name of Object.keys(result.files)) {
    result.files[name] = Buffer.from(result.files[name], 'base64');
  }
  return result;
}

// Files' bytes, as the tests write them out.
export const latin1 = (text) => Buffer.from(text, 'latin1');
export const utf8 = (text) => Buffer.from(text, 'utf8');
export const utf16 = (text) =>
  Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
// PERSONAL.LEX as the export writes it: each word, then CR LF.
export const lex = (...words) => latin1(words.map((word) => `${word}\r\n`).join(''));

// A dictionary of `words` (bytes in the code page), made by the native
// program.
export function dictionary(...words) {
  const made = nativeRun(['-y', 'W', '.', '.'], { 'PERSONAL.LEX': lex(...words) });
  assert.equal(made.status, 0, made.stdout.toString());
  return made.files['QN.D02'];
}

// `bytes` with the 512-byte sector at `offset` all zeros, as a disk that
// lost the sector reads it.
export function withLostSector(bytes, offset) {
  const damaged = Buffer.from(bytes);
  damaged.fill(0, offset, offset + 512);
  return damaged;
}

// The words w000, w001, ... from `first` up to `end`, not including it.
export const numbered = (first, end) =>
  Array.from({ length: end - first }, (_, i) => `w${String(first + i).padStart(3, '0')}`);
