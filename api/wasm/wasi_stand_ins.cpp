// Stand-ins, inside the module, for the three WASI system calls that wasi-libc's stdio would
// import: writing to a file descriptor, seeking and closing it.
//
// Only the error paths of the machine-constant lookups (machine/machine_constants.cpp,
// machine/report_error.cpp) write to stdout or stderr, and they are reached only
// by an index outside the table, which no caller passes. A module that imported the calls could
// not be instantiated without a WASI host; these stand-ins make it self-contained. Writes are
// discarded (reported as complete, so that stdio does not retry them). The lookups' exit path is
// not linked in: no exported function reaches it.
//
// The names are those under which wasi-libc (its bottom half, __wasilibc_real.c) calls the host;
// a definition here satisfies them in the link, so the module's import section stays empty (a
// test of the jar checks that).
#include <cstdint>

extern "C" {

// fd_write(fd, iovs, iovs_len, nwritten): every byte of every buffer counts as written.
int32_t __imported_wasi_snapshot_preview1_fd_write(int32_t /*fd*/, int32_t iovs, int32_t iovs_len,
                                                   int32_t nwritten) {
  // Each iovec is {const uint8_t* buf; size_t buf_len;}: two 32-bit words.
  const auto* vec = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(iovs));
  uint32_t total = 0;
  for (int32_t k = 0; k < iovs_len; ++k) total += vec[2 * k + 1];
  *reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(nwritten)) = total;
  return 0;
}

// fd_seek, fd_close: "bad file descriptor" (8); stdio only asks for them on files it opens.
int32_t __imported_wasi_snapshot_preview1_fd_seek(int32_t, int64_t, int32_t, int32_t) { return 8; }
int32_t __imported_wasi_snapshot_preview1_fd_close(int32_t) { return 8; }

}  // extern "C"
