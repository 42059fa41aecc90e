// Serves the web build (build/web/) on 127.0.0.1, as any static web server would: `make play-web`, and the
// browser test. Usage: node scripts/serve_web.mjs [FOLDER] [--port N] (N = 0: any free port).
// Only files inside the folder are served; nothing is listed; it never writes.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.svg': 'image/svg+xml',
};

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, reply) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      reply.writeHead(400).end();
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    let info;
    try {
      info = file.startsWith(root + sep) ? statSync(file) : null;
    } catch {
      info = null;
    }
    if (!info || !info.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
      reply.writeHead(info ? 405 : 404, { 'Content-Type': 'text/plain' }).end(info ? 'Method not allowed' : 'Not found');
      return;
    }
    reply.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') reply.end();
    else createReadStream(file).pipe(reply);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const at = args.indexOf('--port');
  const port = at >= 0 ? Number(args.splice(at, 2)[1]) : 8080;
  const folder = args[0] || new URL('../build/web/', import.meta.url).pathname;
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve_web: --port takes a number from 0 to 65535, not "${process.argv[process.argv.indexOf('--port') + 1]}"`);
    process.exit(2);
  }
  try {
    statSync(join(folder, 'index.html'));
  } catch {
    console.error(`serve_web: no index.html in ${folder}: build the page first (make web)`);
    process.exit(1);
  }
  serve(folder, port).then((server) => {
    console.log(`Tiga is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  }, (error) => {
    const why = error.code === 'EADDRINUSE' ? `port ${port} is taken; choose another with --port N` : error.message;
    console.error(`serve_web: ${why}`);
    process.exit(1);
  });
}
