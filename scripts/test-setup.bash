# What every leg of the suite sets up before its tests. Sourced, not run,
# from the checkout's top folder.

# The regional settings the tests format dates and times with, compiled into
# a folder of the build where no package upgrade rebuilds them away.
mkdir -p build/locales
for locale in pt_BR en_US de_DE ja_JP zh_CN ko_KR; do
    [[ -d build/locales/$locale.UTF-8 ]] || localedef -i "$locale" -f UTF-8 "build/locales/$locale.UTF-8"
done
export LOCPATH=$PWD/build/locales
# What this script provides (the locales above, process tracing and user file
# attributes as root) is required: a test that finds it missing fails
# instead of skipping.
export VIGIA_TEST_SETUP=required
