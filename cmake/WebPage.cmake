# The program as a web page: simple-example.js and .wasm, loaded by the
# project's own page (web/index.html), which becomes index.html beside them.
set(WEB_PROJECT_URL "../../releases/latest" CACHE STRING
    "Where the page's link to the project points (relative, as the README's releases link)")
# The runtime ends with the program, so that its exit status reaches the
# page's Module.onExit; the page is its only environment.
target_link_options(simple-example PRIVATE -sEXIT_RUNTIME -sENVIRONMENT=web)
configure_file(web/index.html index.html @ONLY)
