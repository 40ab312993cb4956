// The page around the program: the loader's settings (emscripten reads `Module`),
// what the page says while the program loads, when it ends or fails, and the service
// worker that keeps the site for offline use.
'use strict';

var Module = {
  print: function(text) { console.log(text); },
  printErr: function(text) { console.error(text); },
  onRuntimeInitialized: function() { status(''); },
  // The program has ended (its window was closed).
  onSessionEnded: function() {
    status('Программа завершена. ');
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Запустить снова';
    again.addEventListener('click', function() { location.reload(); });
    document.getElementById('ct-status').append(again);
  },
  onAbort: function(what) {
    status('Программа остановлена из-за ошибки: ' + what);
  },
  // A saved file goes to the browser's downloads instead of the browser's own save
  // picker: with "?download" in the address, and under automation (tests).
  saveAsDownload: new URLSearchParams(location.search).has('download'),
};

function status(text) {
  var line = document.getElementById('ct-status');
  if (!line) return;
  line.textContent = text;
  line.hidden = text === '';
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', function() {
    navigator.serviceWorker.register('sw.js').catch(function(error) {
      console.warn('cycle-timer: no offline copy', error);
    });
  });
}
