// The page's side of the game's start-up, run before the game: the data folder kept in the
// page's IndexedDB store, the arguments taken from the address, audio started by the first
// touch, and the browser's back gesture as the phone's back key.

// ?autoplay, ?level=N and ?frames=N, as the command line's --autoplay, --scene Level_00N and
// --frames N. Other parameters (a link's tracking ones) are no business of the game.
Module['arguments'] = (function () {
  const query = new URLSearchParams(location.search);
  const args = [];
  if (query.has('autoplay')) args.push('--autoplay');
  if (query.has('frames')) args.push('--frames=' + query.get('frames'));
  if (query.has('level')) {
    const level = query.get('level');
    if (/^[0-9]{1,3}$/.test(level) && Number(level) >= 1) {
      args.push('--scene=Level_' + level.padStart(3, '0'));
    } else {
      Module['printErr']('vantor: ?level needs a level number from 1 to 999, not "' + level + '"');
    }
  }
  return args;
})();

Module['preRun'] = (Module['preRun'] || []).concat(function () {
  ENV['VANTOR_ASSETS_DIR'] = '/assets';
  ENV['VANTOR_DATA_DIR'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('data folder');
  FS.syncfs(true, function (error) {
    if (error) Module['printErr']('vantor: the saved data cannot be read: ' + error);
    removeRunDependency('data folder');
  });
});

// Called after every atomic write: one copy to IndexedDB at a time, and one more when writes
// came while it ran. A copy fails when a file it listed is gone before it is read (a journal
// removed once its files are in place); the next copy reads the folder as it is now, so only
// a second failure in a row is reported.
(function () {
  let copying = false;
  let again = false;
  let failedOnce = false;
  Module['persistData'] = function () {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error && !failedOnce) {
        failedOnce = true;
        again = true;
      } else {
        if (error) Module['printErr']('vantor: the data folder cannot be saved: ' + error);
        failedOnce = false;
      }
      if (again) {
        again = false;
        Module['persistData']();
      }
    });
  };
  // True once every write has reached IndexedDB (a page may be closed safely).
  Module['dataSaved'] = function () {
    return !copying && !again;
  };
})();

// Browsers start audio only after the user's gesture; a touch's end or a key starts every
// context the game opened (OpenAL opens one).
(function () {
  const Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  const contexts = [];
  window.AudioContext = class extends Base {
    constructor(options) {
      super(options);
      contexts.push(this);
    }
  };
  const resume = function () {
    for (const context of contexts) {
      if (context.state === 'suspended') context.resume();
    }
  };
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
    document.addEventListener(type, resume, {capture: true, passive: true});
  }
  Module['audioState'] = function () {
    return contexts.map(function (context) {
      return context.state;
    });
  };
})();

// The back gesture (or button) leaves an entry of the page's own history: it reaches the game
// as Escape, the phone's back key, and the entry is laid again for the next one.
(function () {
  const back = function () {
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(
          new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27, which: 27, bubbles: true}));
    }
  };
  Module['preRun'].push(function () {
    history.pushState({vantor: 'game'}, '');
    window.addEventListener('popstate', function () {
      history.pushState({vantor: 'game'}, '');
      back();
    });
  });
})();
