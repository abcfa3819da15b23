// The page against the native program: an export of a full dictionary,
// 2,919 words, by window.viruvu.run in headless Chromium (timed inside the
// page, the files copied in and out included) and by the native program
// run as a process on the same files. Prints the median of each, in
// milliseconds, and their ratio.
//
//   VIRUVU_PAGE=build-web/viruvu.html VIRUVU_NATIVE=build/viruvu node bench/page_bench.mjs

import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import {
  dictionary,
  launchBrowser,
  lex,
  nativePath,
  openPage,
  temporaryFolder,
} from '../web/test/harness.mjs';

const rounds = 50;
// w0000 ... w2918, as the other benchmarks' full dictionary.
const words = Array.from({ length: 2919 }, (_, i) => `w${String(i).padStart(4, '0')}`);
const files = { 'QN.D02': dictionary(...words), 'PERSONAL.LEX': lex(...words) };
const args = ['-y', 'R', '.', '.'];

const median = (times) => times.sort((a, b) => a - b)[Math.floor(times.length / 2)];

function nativeTimes() {
  const folder = temporaryFolder();
  const times = [];
  for (let round = 0; round < rounds; round += 1) {
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(folder, name), bytes);
    const start = performance.now();
    const run = spawnSync(nativePath, args, { cwd: folder });
    times.push(performance.now() - start);
    if (run.status !== 0) throw new Error(`the native export failed: ${run.stdout}`);
  }
  return times;
}

async function pageTimes() {
  const browser = await launchBrowser();
  try {
    const { page } = await openPage(browser);
    const encoded = Object.fromEntries(
      Object.entries(files).map(([name, bytes]) => [name, bytes.toString('base64')]),
    );
    return await page.evaluate(
      async (args, encoded, rounds) => {
        const bytesOf = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const files = Object.fromEntries(
          Object.entries(encoded).map(([name, base64]) => [name, bytesOf(base64)]),
        );
        const times = [];
        for (let round = 0; round < rounds; round += 1) {
          const start = performance.now();
          const run = await window.viruvu.run(args, files);
          times.push(performance.now() - start);
          if (run.status !== 0) throw new Error(`the page's export failed: ${run.stdout}`);
        }
        return times;
      },
      args,
      encoded,
      rounds,
    );
  } finally {
    await browser.close();
  }
}

const native = median(nativeTimes());
const inPage = median(await pageTimes());
console.log(`export of ${words.length} words, median of ${rounds} runs`);
console.log(`native program (a process): ${native.toFixed(2)} ms`);
console.log(`page (window.viruvu.run):   ${inPage.toFixed(2)} ms`);
console.log(`page / native: ${(inPage / native).toFixed(2)}`);
