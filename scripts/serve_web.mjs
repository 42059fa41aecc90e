// Serves the web build (build/web/) on 127.0.0.1, as any static web server would: `make play-web`, and the
// browser test. Usage: node scripts/serve_web.mjs [FOLDER] [--port N] (N = 0: any free port).
// Only regular files inside the folder are served, links followed only while they stay inside it; nothing
// is listed; it never writes.
import { createServer } from 'node:http';
import { constants, realpathSync, statSync } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json', '.svg': 'image/svg+xml',
};

function realpathSyncOrSelf(path) {
  try {
    return realpathSync(path);
  } catch {
    return path;
  }
}

// A request's path as a log line shows it: quoted, and cut, since anyone on the machine may send one.
const shown = (path) => JSON.stringify(path.length > 60 ? `${path.slice(0, 60)}...` : path);

function answer(reply, status, text) {
  reply.writeHead(status, { 'Content-Type': 'text/plain' }).end(text);
}

// The file a request's path names, opened, with its size; null when it names no regular file inside the
// folder (nothing there, a folder, a pipe, a link leading out). A file that is there but will not open
// throws.
async function openInside(root, path) {
  const file = normalize(join(root, path));
  if (!file.startsWith(root + sep)) return null;
  let real;
  try {
    real = await realpath(file);
  } catch {
    return null;
  }
  if (!real.startsWith(root + sep) || !(await stat(real)).isFile()) return null;
  // Without waiting, should a pipe have taken the file's place since: opening one for reading waits for a writer.
  const handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK);
  const info = await handle.stat();
  if (!info.isFile()) {
    await handle.close();
    return null;
  }
  return { handle, size: info.size, type: TYPES[extname(file)] || 'application/octet-stream' };
}

async function respond(root, request, reply) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    return answer(reply, 400, 'Bad request');
  }
  if (path.endsWith('/')) path += 'index.html';
  let found;
  try {
    found = await openInside(root, path);
  } catch (error) {
    console.error(`serve_web: ${shown(path)} would not open (${error.code || error.message}): answered 500`);
    return answer(reply, 500, 'The file could not be read');
  }
  if (!found) return answer(reply, 404, 'Not found');
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    await found.handle.close();
    return answer(reply, 405, 'Method not allowed');
  }
  reply.writeHead(200, { 'Content-Type': found.type, 'Content-Length': found.size, 'Cache-Control': 'no-cache' });
  if (request.method === 'HEAD') {
    await found.handle.close();
    return reply.end();
  }
  // A read that fails half way cuts the reply off (its status went with the headers), which the browser
  // sees as a failed load; a browser that goes away early is no fault.
  pipeline(found.handle.createReadStream(), reply, (error) => {
    if (error && error.code !== 'ERR_STREAM_PREMATURE_CLOSE')
      console.error(`serve_web: ${shown(path)} could not be read to the end (${error.code || error.message})`);
  });
}

export function serve(folder, port = 0) {
  // The folder's own links resolved, so that a file inside is known by its real path.
  const root = realpathSyncOrSelf(resolve(folder));
  const server = createServer((request, response) => {
    respond(root, request, response).catch((error) => {
      console.error(`serve_web: ${error.message}`);
      if (!response.headersSent) answer(response, 500, 'The file could not be read');
      else response.destroy();
    });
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
