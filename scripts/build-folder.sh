# Sourced by the scripts: sets $build, the folder of the build that LUMETRA_SANITIZE chooses.
# Empty: build/. Otherwise each set of sanitizers has its own folder (address;undefined:
# build-asan-ubsan/, thread: build-tsan/), so that the default build is never rebuilt with them.
LUMETRA_SANITIZE=${LUMETRA_SANITIZE:-}
LUMETRA_SANITIZE=${LUMETRA_SANITIZE//,/;}
build="$root/build"
if [ -n "$LUMETRA_SANITIZE" ]; then
  suffix=""
  IFS=';' read -ra sanitizers <<<"$LUMETRA_SANITIZE"
  for sanitizer in "${sanitizers[@]}"; do
    case "$sanitizer" in
      address) suffix+="-asan" ;;
      undefined) suffix+="-ubsan" ;;
      thread) suffix+="-tsan" ;;
      *) echo "LUMETRA_SANITIZE: unknown sanitizer '$sanitizer' (address, undefined or thread)" >&2; exit 2 ;;
    esac
  done
  build="$root/build$suffix"
fi
