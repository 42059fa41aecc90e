// scripts/serve_web.mjs on a folder with the things a copied build folder may hold besides its files: a
// file it may not read, a folder, a pipe, links inside and out. It serves the files inside, answers the rest
// with 404 (a file that will not open with 500, in its log), and goes on serving.
// Usage: node tests/web/serve_web_test.mjs [SERVER] (default: scripts/serve_web.mjs of this tree).
import { spawn, execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { fileURLToPath } from 'node:url';

const script = process.argv[2] || fileURLToPath(new URL('../../scripts/serve_web.mjs', import.meta.url));
const work = mkdtempSync(join(tmpdir(), 'tiga-serve-'));
const site = join(work, 'site');
let server;
let port;
let log = '';

// The server is run as another user when this runs as root, who may open any file.
function user() {
  return process.getuid && process.getuid() === 0 ? { uid: 65534, gid: 65534 } : {};
}

function fill() {
  chmodSync(work, 0o755);
  mkdirSync(join(site, 'levels'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<p>Tiga</p>');
  writeFileSync(join(site, 'index.js'), 'start();');
  writeFileSync(join(site, 'locked.js'), 'secret();');
  chmodSync(join(site, 'locked.js'), 0o000);
  execFileSync('mkfifo', [join(site, 'pipe.js')]);
  writeFileSync(join(work, 'secret.txt'), 'the teacher\'s notes');
  symlinkSync(join(work, 'secret.txt'), join(site, 'notes.txt'));
  symlinkSync('index.js', join(site, 'again.js'));
}

function get(path, method = 'GET') {
  return new Promise((done, failed) => {
    const asked = request({ host: '127.0.0.1', port, path, method, timeout: 5000 }, (reply) => {
      let body = '';
      reply.setEncoding('utf8');
      reply.on('data', (part) => { body += part; });
      reply.on('end', () => done({ status: reply.statusCode, body }));
      reply.on('error', failed);
    });
    asked.on('timeout', () => asked.destroy(new Error(`${method} ${path}: no answer within 5 s`)));
    asked.on('error', failed);
    asked.end();
  });
}

before(async () => {
  fill();
  server = spawn(process.execPath, [script, site, '--port', '0'], { ...user(), stdio: ['ignore', 'pipe', 'pipe'] });
  server.stderr.on('data', (part) => { log += part; });
  port = await new Promise((done, failed) => {
    server.stdout.on('data', (part) => {
      const found = /127\.0\.0\.1:(\d+)\//.exec(String(part));
      if (found) done(Number(found[1]));
    });
    server.once('exit', (code) => failed(new Error(`the server ended (${code}) before it served: ${log}`)));
  });
});

after(() => {
  if (server && server.exitCode === null) server.kill();
  rmSync(work, { recursive: true, force: true });
});

test('serves the files inside, and nothing else', async () => {
  const cases = [
    ['/', 'GET', 200, '<p>Tiga</p>'],
    ['/index.js', 'GET', 200, 'start();'],
    ['/again.js', 'GET', 200, 'start();'],  // a link that stays inside
    ['/index.js', 'HEAD', 200, ''],
    ['/index.js', 'POST', 405, 'Method not allowed'],
    ['/notes.txt', 'GET', 404, 'Not found'],  // a link leading out of the folder
    ['/..%2fsecret.txt', 'GET', 404, 'Not found'],
    ['/levels', 'GET', 404, 'Not found'],
    ['/levels', 'POST', 404, 'Not found'],
    ['/pipe.js', 'GET', 404, 'Not found'],
    ['/nothing.js', 'GET', 404, 'Not found'],
    ['/%E0%A4%A', 'GET', 400, 'Bad request'],
  ];
  for (const [path, method, status, body] of cases) {
    const got = await get(path, method);
    assert.deepEqual([got.status, got.body], [status, body], `${method} ${path}`);
  }
});

test('a file that will not open is answered and logged, and the server goes on', async () => {
  const got = await get('/locked.js');
  assert.equal(got.status, 500);
  assert.equal(got.body, 'The file could not be read');
  const line = /serve_web: "\/locked\.js" would not open \(EACCES\)/;
  for (let waited = 0; !line.test(log) && waited < 5000; waited += 20) await new Promise((done) => setTimeout(done, 20));
  assert.match(log, line, 'the log line comes on standard error, after the answer maybe');
  assert.equal((await get('/index.js')).body, 'start();', `still serving; its log: ${log}`);
  assert.equal(server.exitCode, null, `the server ended; its log: ${log}`);
});
