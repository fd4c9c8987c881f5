// Serves build-web/ over HTTP: `node tests/web/serve.js [--port N] [--host ADDR] [DIR]`.
// Prints the local address and the ones a phone on the same network would open.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png',
};

function serve(root, port, host) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    // Nothing outside the folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                          'Cache-Control': 'no-cache'});
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function lanAddresses(port) {
  const out = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || [])
      if (a.family === 'IPv4' && !a.internal) out.push(`http://${a.address}:${port}/`);
  return out;
}

module.exports = {serve, lanAddresses};

if (require.main === module) {
  const args = process.argv.slice(2);
  let port = 8080, host = '0.0.0.0', root = path.join(__dirname, '..', '..', 'build-web');
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--host') host = args[++i];
    else root = args[i];
  }
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve.js: no index.html in ${root}: run scripts/build-web first`);
    process.exit(1);
  }
  serve(root, port, host).then((server) => {
    const p = server.address().port;
    console.log(`Birdlands is served on http://localhost:${p}/`);
    for (const a of lanAddresses(p)) console.log(`  a phone on the same network opens ${a}`);
    console.log('Ctrl+C stops it.');
  }, (err) => {
    console.error(`serve.js: cannot listen on ${host}:${port}: ${err.message}`);
    process.exit(1);
  });
}
