// window.viruvu.run(args, files, stdin): one run of the program, as a
// command line gives it, in a folder of its own in the browser's memory.
//
//   args   the arguments after the program's name: ['-y', 'R', '.', '.']
//   files  the folder's files before the run, name -> Uint8Array
//   stdin  standard input, as text ('' by default: the end of input)
//
// The promise gives {status, stdout, stderr, files}: the exit status, the
// two streams as text (the program's messages are UTF-8; a list written to
// standard output in another charset does not survive the decoding, so a
// list is best written to a file of the folder), and every file of the
// folder after the run. The folder is the run's current directory, so '.'
// names it. Runs take turns; nothing leaves the page.

// The program's script, which comes next, takes its settings from Module.
var Module = {
  // The WebAssembly is inside the program's script, as a data: URL: it is
  // compiled from there, without even a request for that URL.
  instantiateWasm(imports, receiveInstance) {
    WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then((result) =>
      receiveInstance(result.instance),
    );
    return {};
  },
};

window.viruvu = (() => {
  const started = new Promise((resolve) => {
    Module.onRuntimeInitialized = resolve;
  });
  const text = new TextDecoder();
  let runs = 0;

  // A plain file name: the folder holds no folders.
  function checkName(name) {
    if (name === '' || name === '.' || name === '..' || name.includes('/')) {
      throw new TypeError(`viruvu.run: '${name}' is not a file name`);
    }
  }

  function filesIn(FS, folder) {
    const files = {};
    for (const name of FS.readdir(folder)) {
      const path = `${folder}/${name}`;
      if (FS.isFile(FS.stat(path).mode)) files[name] = FS.readFile(path);
    }
    return files;
  }

  function remove(FS, folder) {
    for (const name of FS.readdir(folder)) {
      if (name !== '.' && name !== '..') FS.unlink(`${folder}/${name}`);
    }
    FS.rmdir(folder);
  }

  async function run(args, files = {}, stdin = '') {
    await started;
    Object.keys(files).forEach(checkName);
    const { FS, callMain } = Module;
    const folder = `/run-${++runs}`;
    FS.mkdir(folder);
    try {
      for (const [name, bytes] of Object.entries(files)) FS.writeFile(`${folder}/${name}`, bytes);
      FS.chdir(folder);
      viruvuHost.streams.begin(new TextEncoder().encode(stdin));
      const status = callMain(args.map(String));
      return {
        status,
        stdout: text.decode(viruvuHost.streams.written(1)),
        stderr: text.decode(viruvuHost.streams.written(2)),
        files: filesIn(FS, folder),
      };
    } finally {
      FS.chdir('/');
      remove(FS, folder);
    }
  }

  return { run };
})();
