// The page's controls, built on window.viruvu.run alone: the files a
// person chooses go into the run's folder under the names the program
// looks for, the options become its command line, and what the run made
// comes back as a download under the name its program expects.

(() => {
  const codePages = [437, 850, 852, 860, 863, 865, 866];
  const dictionaryName = 'QN.D02';
  const toDictionary = 'dictionary';

  const $ = (id) => document.getElementById(id);
  const form = $('convert');
  const controls = {
    files: $('files'),
    target: $('target'),
    listFormat: $('list-format'),
    codePage: $('code-page'),
    language: $('language'),
    merge: $('merge'),
    salvage: $('salvage'),
    run: $('run'),
  };

  function option(select, value, label) {
    const element = document.createElement('option');
    element.value = value;
    element.textContent = label;
    select.append(element);
  }

  codePages.forEach((number) => option(controls.codePage, number, number));
  controls.codePage.value = '850';

  // The word lists, as the program lists them (--formats), PERSONAL.LEX's
  // first: each one's --format name, its program, the name a new list of
  // it takes (LANG standing for the language) and what the language does
  // for it. The menus offer them once they are known.
  let formats = [];
  const listed = window.viruvu.run(['--formats']).then((run) => {
    formats = run.stdout.trim().split('\n').map((line) => JSON.parse(line));
    formats.forEach((format) => option(controls.target, format.format, format.program));
    option(controls.target, toDictionary, `${dictionaryName} (the dictionary)`);
    formats.forEach((format) => option(controls.listFormat, format.format, format.program));
    update();
  });

  const formatOf = (name) => formats.find((format) => format.format === name);
  // The name a new list takes, as the program names it.
  const newList = (format, language) =>
    language ? format.new_list.replace('LANG', language) : format.new_list_without_language;

  function isUtf8(bytes) {
    try {
      new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      return true;
    } catch {
      return false;
    }
  }

  // A QN.D02: its name says so, or its shape: a 512-byte header whose byte
  // 509 gives the entry size, 22, then blocks of 506 bytes.
  function isDictionary(file) {
    if (/\.d02$/i.test(file.name)) return true;
    const { bytes } = file;
    return bytes.length >= 1018 && (bytes.length - 512) % 506 === 0 && bytes[509] === 22;
  }

  // What the program takes a list for, as a run without -f would: its
  // format and the language its header or name names (--identify); null
  // when it cannot tell. "./" keeps a list named "-" a file.
  async function identify(list) {
    const files = { [list.name]: list.bytes };
    const run = await window.viruvu.run(['--identify', `./${list.name}`], files);
    return run.status === 0 ? JSON.parse(run.stdout) : null;
  }

  // The files chosen, and whether the check found the dictionary damaged.
  let chosen = { dictionary: null, list: null, damaged: false };
  let choices = 0;

  async function read(file) {
    return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  }

  // The files chosen: at most one dictionary and one list. The direction
  // follows them: a list alone goes to a dictionary, and the program tells
  // the list's format. A choice made while an earlier one was being told
  // wins.
  async function choose() {
    const choice = ++choices;
    const files = await Promise.all([...controls.files.files].map(read));
    await listed;
    const list = files.find((file) => !isDictionary(file)) || null;
    const told = list && (await identify(list));
    if (choice !== choices) return;
    chosen = { dictionary: files.find(isDictionary) || null, list, damaged: false };
    if (told) {
      controls.listFormat.value = told.format;
      if (chosen.dictionary) controls.target.value = told.format;
      if (told.language) controls.language.value = told.language;
    }
    if (chosen.list && !chosen.dictionary) controls.target.value = toDictionary;
    // A dictionary alone is converted from, whatever was chosen before it.
    if (chosen.dictionary && !chosen.list && !exporting()) controls.target.value = formats[0].format;
    controls.merge.checked = files.length > 1;
    $('chosen').textContent = files
      .map((file) => `${file.name}: ${file === chosen.dictionary ? 'dictionary' : 'word list'}`)
      .join('; ');
    controls.salvage.checked = false;
    $('dictionary-check').hidden = true;
    update();
    if (chosen.dictionary) await check(chosen);
  }

  // The program's lines without its banner, which the conversion's console
  // shows: all that follows the banner's closing empty line.
  function afterBanner(text) {
    const end = text.indexOf('\n\n');
    return end === -1 ? text : text.slice(end + 2);
  }

  // A dictionary is checked as it is opened (C, which changes nothing); a
  // damaged one is offered for salvage. A check that ends after another
  // choice was made shows nothing.
  async function check(checked) {
    const files = { [dictionaryName]: checked.dictionary.bytes };
    const result = await window.viruvu.run(['C', '.'], files);
    if (chosen !== checked) return;
    checked.damaged = result.status !== 0;
    showConsole($('check-lines'), { ...result, stdout: afterBanner(result.stdout) });
    $('dictionary-check').hidden = false;
    update();
  }

  const exporting = () => controls.target.value !== toDictionary;

  function update() {
    const format = formatOf(exporting() ? controls.target.value : controls.listFormat.value);
    $('list-format-field').hidden = exporting();
    $('language-field').hidden = !(exporting() && format.language_use);
    $('language-help').textContent = format.language_use;
    $('salvage-field').hidden = !(exporting() && chosen.damaged);
  }

  // What the person asked for, as the runs need it; or why it cannot be
  // done, in the page's words.
  function request() {
    const merge = controls.merge.checked;
    const language = controls.language.value.trim();
    const codePage = controls.codePage.value;
    if (!chosen.dictionary && !chosen.list) return { refusal: 'Choose a dictionary or a word list.' };
    if (exporting()) {
      const format = formatOf(controls.target.value);
      if (!chosen.dictionary) return { refusal: `Choose the ${dictionaryName} to convert.` };
      if (merge && !chosen.list) return { refusal: `Choose the ${format.program} list to merge into.` };
      if (format.needs_language && !language) return { refusal: format.language_use };
      const salvage = chosen.damaged && controls.salvage.checked;
      const listName = newList(format, language);
      return { letter: 'R', format, language, codePage, merge, salvage, listName };
    }
    const format = formatOf(controls.listFormat.value);
    if (!chosen.list) return { refusal: 'Choose the word list to convert.' };
    if (merge && !chosen.dictionary) return { refusal: `Choose the ${dictionaryName} to merge into.` };
    // A PERSONAL.LEX that is not UTF-8 holds the dictionary's own bytes, as
    // DOS programs wrote it: it is read without a code page.
    const bytesAsTheyAre = format.format === 'lex' && !isUtf8(chosen.list.bytes);
    return {
      letter: 'W',
      format,
      language: '',
      codePage,
      bytesAsTheyAre,
      merge,
      listName: chosen.list.name,
    };
  }

  const salvaging = (asked) => (asked.salvage ? ['--salvage'] : []);

  // The conversion itself: the made file is the list on export and the
  // dictionary on import.
  const conversion = {
    args: (asked) => [
      '-y',
      ...(asked.bytesAsTheyAre ? [] : ['-c', asked.codePage]),
      ...(asked.format.format === 'lex' ? [] : ['-f', asked.format.format]),
      ...(asked.language ? ['--lang', asked.language] : []),
      ...(asked.merge ? ['-m'] : []),
      ...salvaging(asked),
      '-l',
      asked.listName,
      asked.letter,
      '.',
    ],
    files(asked) {
      const files = {};
      if (chosen.dictionary && (asked.letter === 'R' || asked.merge)) {
        files[dictionaryName] = chosen.dictionary.bytes;
      }
      if (chosen.list && (asked.letter === 'W' || asked.merge)) files[asked.listName] = chosen.list.bytes;
      return files;
    },
    shown(asked, result) {
      const made = asked.letter === 'R' ? asked.listName : dictionaryName;
      offer(made, result.files[made]);
      asked.dictionary = asked.letter === 'R' ? chosen.dictionary.bytes : result.files[dictionaryName];
    },
  };

  // The dictionary's words, as the program reads them (or salvages them),
  // for the table.
  const listing = {
    args: (asked) => ['-y', ...salvaging(asked), '-c', asked.codePage, '-l', 'words.txt', 'R', '.'],
    files: (asked) => ({ [dictionaryName]: asked.dictionary }),
    shown(asked, result) {
      const text = new TextDecoder().decode(result.files['words.txt']);
      showWords(text.split('\r\n').slice(0, -1), asked.salvage);
    },
  };

  // The runs, in order, each with its arguments, its files and what it
  // shows; a run may leave in `asked` what the later ones take (the listing
  // takes the dictionary the conversion read or made). A run that fails
  // stops the ones after it and shows its console; when all go well, the
  // conversion's console is shown.
  const steps = [conversion, listing];

  function showConsole(lines, result) {
    lines.replaceChildren(result.stdout);
    if (result.stderr) {
      const error = document.createElement('span');
      error.className = 'error';
      error.textContent = result.stderr;
      lines.append(error);
    }
  }

  let downloadUrl = null;
  function offer(name, bytes) {
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = $('download');
    link.href = downloadUrl;
    link.download = name;
    $('download-name').textContent = `${name}, ${bytes.length.toLocaleString('en')} bytes`;
    $('download-line').hidden = false;
  }

  function showWords(words, salvaged) {
    const body = $('words').tBodies[0];
    body.replaceChildren();
    words.forEach((word, i) => {
      const row = body.insertRow();
      row.insertCell().textContent = i + 1;
      row.insertCell().textContent = word;
    });
    const count = words.length.toLocaleString('en');
    $('words-caption').textContent = salvaged
      ? `The words salvaged: ${count}`
      : `The dictionary's words: ${count}`;
    $('words-box').hidden = false;
  }

  function startResult() {
    $('result').hidden = false;
    $('download-line').hidden = true;
    $('words-box').hidden = true;
  }

  async function convert(event) {
    event.preventDefault();
    startResult();
    const asked = request();
    if (asked.refusal) {
      showConsole($('console'), { stdout: '', stderr: asked.refusal });
      return;
    }
    controls.run.disabled = true;
    try {
      for (const step of steps) {
        const result = await window.viruvu.run(step.args(asked), step.files(asked));
        if (step === conversion || result.status !== 0) showConsole($('console'), result);
        if (result.status !== 0) break;
        step.shown(asked, result);
      }
    } finally {
      controls.run.disabled = false;
    }
  }

  controls.files.addEventListener('change', choose);
  controls.target.addEventListener('change', update);
  controls.listFormat.addEventListener('change', update);
  form.addEventListener('submit', convert);
})();
