// Mozilla Readability over jsdom, for bench/peers/shp_peers.sh: for each UTF-8 page file
// given, the median time of parse + extraction over the repeat count, and the text.
// Usage: node shp_peers_mozilla.js <repeat> page.html ...   (prints one JSON object per line)
'use strict';
const fs = require('fs');
const { JSDOM } = require('jsdom');
const { Readability } = require('@mozilla/readability');

const repeat = Number(process.argv[2]);
for (const file of process.argv.slice(3)) {
  const html = fs.readFileSync(file, 'utf8');
  const times = [];
  let text = '';
  for (let i = 0; i < repeat; i++) {
    const start = process.hrtime.bigint();
    const dom = new JSDOM(html, { url: 'http://127.0.0.1/' });
    const article = new Readability(dom.window.document).parse();
    text = article && article.textContent ? article.textContent : '';
    times.push(Number(process.hrtime.bigint() - start) / 1000);
    dom.window.close();
  }
  times.sort((a, b) => a - b);
  process.stdout.write(JSON.stringify({ file, median_us: times[Math.floor(times.length / 2)], text }) + '\n');
}
