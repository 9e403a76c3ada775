// The page's own start, before the program's: the program's end leaves the page saying
// so, with a way to start it afresh; and a page served from a web server keeps its files
// for visits without a network.
var Module = {
  onExit: function() {
    document.getElementById('desktop').hidden = true;
    document.getElementById('ended').hidden = false;
    document.getElementById('restart').focus();
  },
};
document.getElementById('restart').addEventListener('click', function() { location.reload(); });
// The page that offers itself for installation (it names its manifest) keeps its files;
// opened from a file, it has no worker and needs none.
if ('serviceWorker' in navigator && location.protocol !== 'file:' && document.querySelector('link[rel=manifest]'))
  navigator.serviceWorker.register('service-worker.js');
