# The program as a web page: simple-example.js and .wasm, loaded by the
# project's own page (web/index.html), which becomes index.html beside them.
# Where the page's link to the project points. The project's address is the
# host's to know: the hosted workflow gives its repository's for a release
# (WEB_PROJECT_URL in the environment); a local build links to the releases
# page beside the page, as the README does.
if(DEFINED ENV{WEB_PROJECT_URL})
  set(web_project_url "$ENV{WEB_PROJECT_URL}")
else()
  set(web_project_url "../../releases/latest")
endif()
set(WEB_PROJECT_URL "${web_project_url}" CACHE STRING "Where the page's link to the project points")
# The runtime ends with the program, so that its exit status reaches the
# page's Module.onExit; the page is its only environment.
target_link_options(simple-example PRIVATE -sEXIT_RUNTIME -sENVIRONMENT=web)
configure_file(web/index.html index.html @ONLY)
