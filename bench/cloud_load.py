#!/usr/bin/env python3
"""Load on the cloud service, on this machine only (127.0.0.0/8), bounded in time and count.

Starts kitchora_cloud itself on SQLite, on a throwaway PostgreSQL cluster, or both, then:
  1. slow sockets: 1,000 from one address and 200 from 100 others, each sending one header byte a
     second and reconnecting when cut, while eight clients on addresses of their own keep calling
     health and upload (a user-data merge) and four others sign in; latencies as p50 / p99 / max;
  2. 64 clients, each on its own address, signing in together; sign-ins a second against what the
     cores can hash (one sign-in's time on an idle service times the cores).

    python3 bench/cloud_load.py [--store sqlite|postgres|both] [--seconds 20] [--service PATH]
"""
import argparse
import ctypes
import ctypes.util
import http.client
import json
import os
import pwd
import selectors
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

HOST = "127.0.0.1"
PASSWORD = "load-kettle-4417"


def percentile(values, p):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(len(ordered) * p / 100))]


def summary(values):
    ms = [v * 1000 for v in values]
    return "p50 %.1f ms, p99 %.1f ms, max %.1f ms (%d calls)" % (
        percentile(ms, 50), percentile(ms, 99), max(ms) if ms else float("nan"), len(ms))


class Client:
    """Keep-alive JSON calls from one loopback address; reconnects when the service closed it."""

    def __init__(self, port, address):
        self.port, self.address, self.conn, self.token, self.seq = port, address, None, "", 0

    def call(self, method, path, body=None, token=None):
        for attempt in range(2):
            if self.conn is None:
                self.conn = http.client.HTTPConnection(HOST, self.port, timeout=30,
                                                       source_address=(self.address, 0))
            headers = {"Content-Type": "application/json"}
            if token:
                headers["Authorization"] = "Bearer " + token
            try:
                self.conn.request(method, path, json.dumps(body) if body is not None else None, headers)
                r = self.conn.getresponse()
                data = r.read()
                return r.status, json.loads(data) if data else {}
            except (OSError, http.client.HTTPException):
                self.conn.close()
                self.conn = None
                if attempt:
                    return 0, {}
        return 0, {}

    def timed(self, method, path, body=None, token=None):
        start = time.perf_counter()
        status, answer = self.call(method, path, body, token)
        return time.perf_counter() - start, status, answer


class SlowCrowd(threading.Thread):
    """Sockets that never finish their headers, kept open (and reopened) until stop."""

    def held(self, seconds=2.0):
        """How many have stayed open that long: the ones the service holds."""
        now = time.monotonic()
        return sum(1 for t in list(self.since.values()) if now - t > seconds)

    def __init__(self, port, addresses, per_address):
        super().__init__(daemon=True)
        self.port, self.wanted = port, [(a, per_address) for a in addresses]
        self.selector = selectors.DefaultSelector()
        self.open, self.since, self.cut, self.refused, self.most = {}, {}, 0, 0, 0
        self.running = True

    def connect(self, address):
        s = socket.socket()
        s.setblocking(False)
        try:
            s.bind((address, 0))
            s.connect_ex((HOST, self.port))
        except OSError:
            s.close()
            self.refused += 1
            return
        self.open[s] = address
        self.since[s] = time.monotonic()
        self.selector.register(s, selectors.EVENT_READ)

    def drop(self, s):
        self.selector.unregister(s)
        del self.open[s]
        del self.since[s]
        s.close()

    def run(self):
        tick = 0
        while self.running:
            counts = {}
            for a in self.open.values():
                counts[a] = counts.get(a, 0) + 1
            for address, n in self.wanted:
                for _ in range(n - counts.get(address, 0)):
                    self.connect(address)
            for s in list(self.open):
                try:
                    s.send(b"GET /v1/health HTTP/1.1\r\nX-Slow: " if tick == 0 else b"a")
                except OSError:
                    self.cut += 1
                    self.drop(s)
            end = time.monotonic() + 1.0
            while time.monotonic() < end:
                for key, _ in self.selector.select(timeout=max(0.0, end - time.monotonic())):
                    try:
                        data = key.fileobj.recv(4096)
                    except OSError:
                        data = b""
                    if not data:
                        self.cut += 1
                        self.drop(key.fileobj)
            tick += 1
            self.most = max(self.most, self.held())
        for s in list(self.open):
            self.drop(s)


def start_postgres(folder):
    bins = sorted((d for d in os.listdir("/usr/lib/postgresql") if os.path.exists(
        "/usr/lib/postgresql/%s/bin/initdb" % d)), key=int)
    if not bins:
        raise SystemExit("no PostgreSQL server binaries (scripts/deps.sh installs them)")
    bin_dir = "/usr/lib/postgresql/%s/bin" % bins[-1]
    run_as = None
    if os.geteuid() == 0:
        pw = pwd.getpwnam("postgres")
        os.chown(folder, pw.pw_uid, pw.pw_gid)

        def run_as():
            os.setgid(pw.pw_gid)
            os.setuid(pw.pw_uid)
    data = os.path.join(folder, "data")
    quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, "preexec_fn": run_as, "check": True}
    subprocess.run([bin_dir + "/initdb", "-D", data, "-U", "kitchora", "-A", "trust", "-E", "UTF8",
                    "--no-locale", "--no-sync"], **quiet)
    subprocess.run([bin_dir + "/pg_ctl", "-D", data, "-l", os.path.join(folder, "server.log"), "-w", "-o",
                    "-k %s -c listen_addresses= -p 5432 -c max_connections=200" % folder, "start"], **quiet)
    subprocess.run([bin_dir + "/createdb", "-h", folder, "-p", "5432", "-U", "kitchora", "load"], **quiet)

    def stop():
        subprocess.run([bin_dir + "/pg_ctl", "-D", data, "-m", "immediate", "-w", "stop"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=run_as)
    return "postgresql:///load?host=%s&port=5432&user=kitchora" % folder, stop


def start_service(program, store, folder):
    log = open(os.path.join(folder, "service.log"), "w")
    p = subprocess.Popen([program, "--listen", HOST + ":0", "--store", store], stdout=subprocess.PIPE,
                         stderr=log, text=True)
    line = p.stdout.readline()
    if not line.startswith("listening on "):
        p.kill()
        raise SystemExit("the service did not start; see " + log.name)
    return p, int(line.rsplit(":", 1)[1])


def register(port, address, email):
    c = Client(port, address)
    status, answer = c.call("POST", "/v1/register", {"email": email, "password": PASSWORD})
    if status != 200:
        raise SystemExit("registration refused: %s" % answer)
    c.token = answer["sessionToken"]
    return c


def under_slow_crowd(port, seconds, measurers):
    clients = [register(port, "127.0.3.%d" % (i + 1), "m%d@load.example" % i) for i in range(measurers)]
    signers = [register(port, "127.0.4.%d" % (i + 1), "n%d@load.example" % i) for i in range(4)]
    crowd = SlowCrowd(port, ["127.0.0.2"], 1000)
    many = SlowCrowd(port, ["127.0.1.%d" % (i + 1) for i in range(100)], 2)
    crowd.start()
    many.start()
    time.sleep(3)  # let them connect and settle
    health, upload, sign_in, failed = [], [], [], [0]
    lock = threading.Lock()
    end = time.monotonic() + seconds

    def keep(kind, took, status):
        with lock:
            failed[0] += status != 200
            kind.append(took)

    def data_calls(c):
        while time.monotonic() < end:
            took, status, _ = c.timed("GET", "/v1/health")
            keep(health, took, status)
            c.seq += 1
            took, status, _ = c.timed("POST", "/v1/user-data", {"seq": c.seq, "data": {"Coins": str(c.seq)}},
                                      c.token)
            keep(upload, took, status)
            time.sleep(0.02)

    def sign_ins(c, index):
        # Spread over the phase and under the per-address limit (60 in 15 minutes).
        every, signed = max(seconds / 40, 0.2), 0
        while time.monotonic() < end and signed < 45:
            took, status, _ = c.timed("POST", "/v1/sign-in",
                                      {"email": "n%d@load.example" % index, "password": PASSWORD})
            keep(sign_in, took, status)
            signed += 1
            time.sleep(max(0.0, every - took))

    threads = [threading.Thread(target=data_calls, args=(c,)) for c in clients]
    threads += [threading.Thread(target=sign_ins, args=(c, i)) for i, c in enumerate(signers)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    held = (crowd.most, many.most)
    crowd.running = many.running = False
    crowd.join()
    many.join()
    return health, upload, sign_in, failed[0], held, crowd.cut, many.cut


def hashes_per_second(threads, each=4):
    """The reference: Argon2id at the service's cost and priority straight from libsodium, on that many
    threads of this process (ctypes lets go of the interpreter lock during the call)."""
    sodium = ctypes.CDLL(ctypes.util.find_library("sodium") or "libsodium.so.23")
    if sodium.sodium_init() < 0:
        raise SystemExit("libsodium cannot start")
    ops = sodium.crypto_pwhash_argon2id_opslimit_interactive()
    sodium.crypto_pwhash_argon2id_memlimit_interactive.restype = ctypes.c_size_t
    mem = sodium.crypto_pwhash_argon2id_memlimit_interactive()
    alg = sodium.crypto_pwhash_alg_argon2id13()

    def run():
        # The service's hashing threads run 5 below normal priority (so data calls keep their CPU).
        os.setpriority(os.PRIO_PROCESS, threading.get_native_id(), os.getpriority(os.PRIO_PROCESS, 0) + 5)
        out = ctypes.create_string_buffer(128)
        for _ in range(each):
            sodium.crypto_pwhash_str_alg(out, PASSWORD.encode(), ctypes.c_ulonglong(len(PASSWORD)),
                                         ctypes.c_ulonglong(ops), ctypes.c_size_t(mem), ctypes.c_int(alg))
    start = time.perf_counter()
    threads = [threading.Thread(target=run) for _ in range(threads)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return len(threads) * each / (time.perf_counter() - start)


def sign_in_crowd(port, clients, rounds):
    people = [register(port, "127.0.2.%d" % (i + 1), "s%d@load.example" % i) for i in range(clients)]
    # One sign-in at a time on an idle service: what one hash costs here.
    alone = [people[0].timed("POST", "/v1/sign-in", {"email": "s0@load.example", "password": PASSWORD})[0]
             for _ in range(5)]
    times, failed = [], [0]
    lock = threading.Lock()
    gate = threading.Barrier(clients)

    def run(c, i):
        gate.wait()
        for _ in range(rounds):
            took, status, _ = c.timed("POST", "/v1/sign-in", {"email": "s%d@load.example" % i, "password": PASSWORD})
            with lock:
                times.append(took)
                failed[0] += status != 200

    start = time.perf_counter()
    threads = [threading.Thread(target=run, args=(c, i)) for i, c in enumerate(people)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    wall = time.perf_counter() - start
    return times, failed[0], wall, percentile(alone, 50)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--service", default=os.path.join(here, "..", "build", "release", "server", "kitchora_cloud"))
    parser.add_argument("--store", choices=["sqlite", "postgres", "both"], default="both")
    parser.add_argument("--seconds", type=float, default=20.0, help="length of the slow-socket phase (at most 120)")
    parser.add_argument("--measurers", type=int, default=8)
    parser.add_argument("--rounds", type=int, default=5, help="sign-ins of each of the 64 clients (at most 50)")
    args = parser.parse_args()
    args.seconds = min(args.seconds, 120.0)
    args.rounds = min(args.rounds, 50)
    cores = os.cpu_count() or 1
    print("machine: %d cores, load average %.1f; Argon2id 64 MiB, t=2; service defaults (8 request threads,"
          " %d hashing)" % (cores, os.getloadavg()[0], cores))
    for kind in (["sqlite", "postgres"] if args.store == "both" else [args.store]):
        folder = tempfile.mkdtemp(prefix="kitchora-load-")
        stop_pg = None
        service = None
        try:
            if kind == "postgres":
                store, stop_pg = start_postgres(folder)
            else:
                store = "sqlite:" + os.path.join(folder, "cloud.db")
            service, port = start_service(args.service, store, folder)
            h, u, s, failed, held, cut_one, cut_many = under_slow_crowd(port, args.seconds, args.measurers)
            print("\n[%s] %.0f s under 1,000 slow sockets from 127.0.0.2 and 200 from 100 other addresses" %
                  (kind, args.seconds))
            print("  slow sockets the service held at most (open over 2 s): %d of the 1,000 (the cap), %d of the"
                  " 200; cut or refused meanwhile: %d and %d" % (held[0], held[1], cut_one, cut_many))
            print("  health:  " + summary(h))
            print("  upload:  " + summary(u))
            print("  sign-in: " + summary(s))
            print("  calls that failed: %d" % failed)
            times, failed, wall, alone = sign_in_crowd(port, 64, args.rounds)
            rate = len(times) / wall
            reference = hashes_per_second(cores)
            print("[%s] 64 clients signing in together, %d each" % (kind, args.rounds))
            print("  sign-in: " + summary(times) + "; failed: %d" % failed)
            print("  %.1f sign-ins/s; bare Argon2id on %d threads at the same priority: %.1f hashes/s (sign-ins at"
                  " %.0f %% of it);"
                  " one sign-in alone %.0f ms" % (rate, cores, reference, 100 * rate / reference, alone * 1000))
        finally:
            if service:
                service.terminate()
                service.wait(timeout=30)
            if stop_pg:
                stop_pg()
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
