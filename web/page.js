// The page's controls, built on window.viruvu.run alone: the files a
// person chooses (or drops) are told by the program, go into the run's
// folder under the names it looks for, the options become its command
// line, and the run's report (--report) becomes the page's own sentences;
// what the run made comes back as a download under the name its program
// expects, or a merged list's own name.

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

  const count = (n, one, many = `${one}s`) => `${n.toLocaleString('en')} ${n === 1 ? one : many}`;

  // What the program tells a file for (--identify), by what it holds
  // whatever its name: a dictionary, sound or damaged; a file that is no
  // text; or a list, of the format a run without -f takes it for, with the
  // language its header or name names. Null when it cannot tell. "./"
  // keeps a file named "-" a file.
  async function identify(file) {
    const files = { [file.name]: file.bytes };
    const run = await window.viruvu.run(['--identify', `./${file.name}`], files);
    return run.status === 0 ? JSON.parse(run.stdout) : null;
  }

  // A file as the page names it, in plain words.
  function described(file) {
    const { told } = file;
    if (!told) return 'a file the converter could not read';
    if (told.kind === 'dictionary') {
      return told.sound ? `a dictionary of ${count(told.words, 'word')}` : 'a damaged dictionary';
    }
    if (told.kind === 'no_text') return 'not a word list: it holds bytes that no text holds';
    const format = formatOf(told.format);
    const program = format.format === 'lex' ? 'a word list' : `${format.program}'s list`;
    const named = told.language ? `${program} (${told.language})` : program;
    return told.why === 'mark' ? `${named}, UTF-16` : named;
  }

  // The files chosen, and whether the check found the dictionary damaged.
  let chosen = { dictionary: null, list: null, damaged: false };
  let choices = 0;

  async function read(file) {
    const bytes = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    await listed;
    return { ...bytes, told: await identify(bytes) };
  }

  const isDictionary = (file) => file.told?.kind === 'dictionary';

  // The files chosen: at most one dictionary and one list. The direction
  // follows them: a list alone goes to a dictionary, and the program tells
  // the list's format. A choice made while an earlier one was being told
  // wins.
  async function choose(picked = controls.files.files) {
    const choice = ++choices;
    const files = await Promise.all([...picked].map(read));
    const list = files.find((file) => !isDictionary(file)) || null;
    const told = list?.told?.kind === 'list' ? list.told : null;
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
    $('chosen').replaceChildren(
      ...files.map((file) => {
        const item = document.createElement('li');
        item.textContent = `${file.name}: ${described(file)}`;
        return item;
      }),
    );
    controls.salvage.checked = false;
    $('dictionary-check').hidden = true;
    update();
    showCodePageWords();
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
    controls.salvage.checked = checked.damaged;
    const { told } = checked.dictionary;
    $('check-sentence').textContent = checked.damaged
      ? "The dictionary is damaged: Convert salvages the words the damage left."
      : `The dictionary is sound: ${count(told.words, 'word')}.`;
    showConsole($('check-lines'), { ...result, stdout: afterBanner(result.stdout) });
    $('dictionary-check').hidden = false;
    update();
  }

  const exporting = () => controls.target.value !== toDictionary;

  // An old DOS list's first words beyond ASCII as the code page chosen
  // reads them, so that a person sees which code page is right: the list
  // imported and the dictionary listed, as a conversion would.
  async function showCodePageWords() {
    const line = $('code-page-words');
    const { list } = chosen;
    line.hidden = true;
    if (!list || list.told?.kind !== 'list' || list.told.format !== 'lex') return;
    if (isUtf8(list.bytes)) return;
    const codePage = controls.codePage.value;
    const imported = await window.viruvu.run(
      ['-y', '-c', codePage, '-l', 'L', 'W', '.'], { L: list.bytes });
    if (imported.status !== 0 || chosen.list !== list) return;
    const listed = await window.viruvu.run(['-y', '-c', codePage, '-l', 'words.txt', 'R', '.'], {
      [dictionaryName]: imported.files[dictionaryName],
    });
    if (listed.status !== 0 || chosen.list !== list || controls.codePage.value !== codePage) return;
    const words = new TextDecoder().decode(listed.files['words.txt']).split('\r\n');
    const accented = words.filter((word) => /[^\x00-\x7f]/.test(word)).slice(0, 5);
    if (accented.length === 0) return;
    line.textContent = `In code page ${codePage}, the list's words read: ${accented.join(', ')}.`;
    line.hidden = false;
  }

  function isUtf8(bytes) {
    try {
      new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      return true;
    } catch {
      return false;
    }
  }

  // The languages offered, as each program writes their tags: "fr_FR" as
  // its example shows (hunspell, Enchant), "fr-FR" (LibreOffice) or "fr"
  // (aspell). Any other tag may be typed; the page checks it as the
  // program does.
  const languages = ['en_US', 'en_GB', 'fr_FR', 'de_DE', 'es_ES', 'it_IT', 'nl_NL', 'pt_PT',
    'pt_BR', 'sv_SE', 'da_DK', 'nb_NO', 'fi_FI', 'pl_PL', 'cs_CZ', 'ru_RU'];
  function tagsFor(format) {
    const example = format.language_example;
    if (!example) return [];
    if (example.includes('-')) return languages.map((tag) => tag.replace('_', '-'));
    if (example.includes('_')) return languages;
    return [...new Set(languages.map((tag) => tag.split('_')[0]))];
  }
  const isTag = (tag) => /^[A-Za-z][A-Za-z0-9_-]*$/.test(tag);

  function update() {
    const format = formatOf(exporting() ? controls.target.value : controls.listFormat.value);
    $('language-tags').replaceChildren(
      ...tagsFor(format).map((tag) => {
        const element = document.createElement('option');
        element.value = tag;
        return element;
      }),
    );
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
    if (chosen.list?.told?.kind === 'no_text') {
      return {
        refusal: `${chosen.list.name} is not a word list: it holds bytes that no text holds. ` +
          'Nothing was made. Choose a dictionary or a word list.',
      };
    }
    if (exporting()) {
      const format = formatOf(controls.target.value);
      if (!chosen.dictionary) return { refusal: `Choose the ${dictionaryName} to convert.` };
      if (merge && !chosen.list) return { refusal: `Choose the ${format.program} list to merge into.` };
      if (format.needs_language && !language) return { refusal: format.language_use };
      if (language && !isTag(language)) {
        return {
          refusal: `“${language}” is no language tag: a tag begins with a letter, then letters, ` +
            `digits, “_” or “-”, as ${format.language_example} does.`,
        };
      }
      const salvage = chosen.damaged && controls.salvage.checked;
      // Merged into, a program's list keeps its own name.
      const listName = merge ? chosen.list.name : newList(format, language);
      return { letter: 'R', format, language, codePage, merge, salvage, listName };
    }
    const format = formatOf(controls.listFormat.value);
    if (!chosen.list) return { refusal: 'Choose the word list to convert.' };
    if (merge && !chosen.dictionary) return { refusal: `Choose the ${dictionaryName} to merge into.` };
    // A PERSONAL.LEX that is not UTF-8 is an old DOS list: the program
    // reads it in the code page chosen.
    return {
      letter: 'W',
      format,
      language: '',
      codePage,
      merge,
      listName: chosen.list.name,
    };
  }

  const salvaging = (asked) => (asked.salvage ? ['--salvage'] : []);

  // The conversion itself: the made file is the list on export and the
  // dictionary on import.
  const reportName = 'viruvu-report.json';
  const conversion = {
    args: (asked) => [
      `--report=${reportName}`,
      '-y',
      '-c',
      asked.codePage,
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
      if (asked.letter === 'R') showPlaces(asked);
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

  const systems = { windows: 'Windows', macos: 'macOS', linux: 'Linux' };

  // Where the program chosen keeps its list, which the page cannot look
  // for (--formats gives the places), what to close first, and the name
  // to give a file whose name begins with a dot, which browsers drop.
  function showPlaces(asked) {
    const { format } = asked;
    const program = format.program;
    const shown = (id, text) => {
      $(id).textContent = text;
      $(id).hidden = !text;
    };
    shown(
      'replacing',
      format.format !== 'lex' && !asked.merge
        ? `This file replaces ${program}'s list, and the words ${program} holds now would be ` +
            `lost: choose ${program}'s list together with the dictionary, and the words are ` +
            'merged into it instead.'
        : '',
    );
    shown(
      'dotted',
      asked.listName.startsWith('.')
        ? `Your browser saves it as “${asked.listName.slice(1)}”: rename it to ` +
            `“${asked.listName}”, with the dot first.`
        : '',
    );
    shown(
      'close-first',
      format.written_on_quit
        ? `Close ${program} before you put the file in place: it writes its list when it quits.`
        : '',
    );
    $('places-list').replaceChildren(
      ...format.places.map((place) => {
        const item = document.createElement('li');
        const where = document.createElement('code');
        where.textContent = place.path;
        item.append(`${program} on ${systems[place.system] ?? place.system} keeps it in `, where);
        if (place.note) item.append(` (${place.note})`);
        return item;
      }),
    );
    $('places').hidden = false;
  }

  // What became of each word that did not arrive as given, in plain words.
  function whatHappened(loss) {
    const kept = loss.kept ? `kept as “${loss.kept}”` : 'kept';
    switch (loss.kind) {
      case 'not_in_code_page':
        return `left out: it has a letter code page ${loss.detail} lacks`;
      case 'not_in_charset':
        return `left out: it has a letter the list's text (${loss.detail}) lacks`;
      case 'reserved_first_byte':
        return 'left out: the dictionary cannot hold a word beginning with that letter';
      case 'empty':
        return 'skipped: it held nothing but control characters';
      case 'changed':
        return `${kept}, shortened or without its control characters`;
      case 'split':
        return 'split into separate words';
      case 'refused':
        return 'left out: the program would refuse or misread it';
      case 'marked':
        return 'skipped: the list marks it as no word to add';
      case 'marks_taken_out':
        return `${kept}, the list's own marks taken out`;
      case 'repeated':
        return 'in the list more than once: kept once';
      case 'line_cut':
        return `line ${loss.detail} is too long: the rest of it was not read`;
      case 'kept_as_it_was':
        return 'a line the program would not take, kept in the list as it was';
      case 'wrong_checksum':
        return "the list's checksum did not match; its words were read all the same";
      case 'unread_ahead':
        return 'written, but an old DOS program reading the list would skip it';
      default:
        return loss.kind;
    }
  }

  function showLost(report) {
    const body = $('lost').tBodies[0];
    body.replaceChildren();
    report.losses.forEach((loss) => {
      const row = body.insertRow();
      row.insertCell().textContent = loss.word;
      row.insertCell().textContent = whatHappened(loss);
    });
    $('lost-caption').textContent = `Words that did not arrive as they were: ${report.losses.length}`;
    $('lost-box').hidden = report.losses.length === 0;
  }

  // Why a run made nothing, in plain words, from its report's failure.
  function whyNot(report, asked) {
    const name = asked.letter === 'R' ? dictionaryName : asked.listName;
    switch (report.failure?.kind) {
      case 'damaged':
        return 'The dictionary is damaged, so nothing was made. Tick “Salvage its words” to ' +
          'convert the words the damage left.';
      case 'no_text':
        return `${name} is not a word list: it holds bytes that no text holds. Nothing was made.`;
      case 'wide_text':
        return `${name} is saved as UTF-16 text, which this kind of list never is. Choose the ` +
          'program it comes from under “The word list is”. Nothing was made.';
      case 'not_in_charset':
        return `${name} is not text of the kind its program writes. Nothing was made.`;
      default:
        return 'The conversion did not succeed, and nothing was made. Details tell why.';
    }
  }

  // The one sentence the result begins with.
  function summary(report, asked) {
    const made = asked.letter === 'R' ? asked.listName : dictionaryName;
    const leftOut = report.left_out ? ` ${count(report.left_out, 'word was', 'words were')} left out.` : '';
    if (report.status !== 0) return whyNot(report, asked);
    if (report.merged) {
      return `${count(report.merged.added, 'word')} added to ${made}; ` +
        `${count(report.merged.already_there, 'was', 'were')} there already.${leftOut}`;
    }
    if (report.recovered) {
      return `${count(report.recovered.words, 'word')} salvaged into ${made}; ` +
        `${count(report.recovered.places, 'damaged place')} passed over.`;
    }
    const words = asked.letter === 'R' ? report.written : report.words;
    return `${count(words, 'word is', 'words are')} in ${made}.${leftOut}`;
  }

  function startResult() {
    $('result').hidden = false;
    for (const id of ['download-line', 'words-box', 'lost-box', 'places']) $(id).hidden = true;
    $('console').replaceChildren();
    $('summary').textContent = '';
  }

  // The result in view, its sentence focused.
  function say(sentence) {
    $('summary').textContent = sentence;
    $('summary').focus();
    $('result').scrollIntoView({ block: 'start' });
  }

  async function convert(event) {
    event.preventDefault();
    startResult();
    const asked = request();
    if (asked.refusal) {
      say(asked.refusal);
      return;
    }
    controls.run.disabled = true;
    try {
      const result = await window.viruvu.run(conversion.args(asked), conversion.files(asked));
      showConsole($('console'), result);
      const report = JSON.parse(new TextDecoder().decode(result.files[reportName]));
      // A list that holds no word makes no dictionary worth offering.
      if (report.status === 0 && report.run === 'import' && !report.merged && report.words === 0) {
        say(`${asked.listName} holds no word: nothing was made.`);
        return;
      }
      say(summary(report, asked));
      showLost(report);
      if (report.status !== 0) return;
      conversion.shown(asked, result);
      const words = await window.viruvu.run(listing.args(asked), listing.files(asked));
      if (words.status === 0) listing.shown(asked, words);
    } finally {
      controls.run.disabled = false;
    }
  }

  // Files dropped anywhere on the page are taken as if chosen.
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length) choose(event.dataTransfer.files);
  });

  controls.files.addEventListener('change', () => choose());
  controls.target.addEventListener('change', update);
  controls.codePage.addEventListener('change', showCodePageWords);
  controls.listFormat.addEventListener('change', update);
  form.addEventListener('submit', convert);
})();
