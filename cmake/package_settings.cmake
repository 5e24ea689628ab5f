# Who distributes this build, and under which names: settings, since a real
# maintainer, homepage and published id are the distributor's to give.
#
# FIFTEEN_MAINTAINER  the packages' Maintainer and the changelog's signature.
#   Defaults to the packager as Debian's own tools name them (DEBFULLNAME
#   and DEBEMAIL, as dch and dh_make read them), else the user building on
#   this host.
# FIFTEEN_HOMEPAGE    the packages' Homepage and the AppStream homepage;
#   empty (left out) unless given.
# FIFTEEN_SCREENSHOT_URL  where the screenshots made during the build are
#   published (a web address the AppStream data may name them by); empty
#   (the AppStream data names none) unless given.
# FIFTEEN_APP_ID      the reverse-DNS id of the game's desktop entry, icon and
#   AppStream data (the tour's is the same with ".tour"). The default,
#   arpa.home.fifteen, is fifteen.home.arpa reversed: home.arpa is the domain
#   reserved for names that belong to no one in particular (RFC 8375), so
#   the default claims no one's domain. A distributor publishes under an id
#   of a domain of their own.

set(_fifteen_packager "")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if("$ENV{DEBEMAIL}" MATCHES "<")
    set(_fifteen_packager "$ENV{DEBEMAIL}")
  elseif(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(_fifteen_packager "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(_fifteen_packager "$ENV{DEBEMAIL} <$ENV{DEBEMAIL}>")
  endif()
else()
  execute_process(COMMAND id -un OUTPUT_VARIABLE _fifteen_user OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  cmake_host_system_information(RESULT _fifteen_host QUERY FQDN)
  set(_fifteen_packager "${_fifteen_user} <${_fifteen_user}@${_fifteen_host}>")
endif()
set(FIFTEEN_MAINTAINER "${_fifteen_packager}" CACHE STRING
    "Maintainer of the Debian packages (\"Name <address>\"); default from DEBFULLNAME and DEBEMAIL")
set(FIFTEEN_HOMEPAGE "" CACHE STRING "Homepage named by the packages and the AppStream data (none when empty)")
set(FIFTEEN_SCREENSHOT_URL "" CACHE STRING
    "Web address the built screenshots are published under, for the AppStream data (none when empty)")
set(FIFTEEN_APP_ID "arpa.home.fifteen" CACHE STRING
    "Reverse-DNS id of the desktop entries, icons and AppStream data")
if(NOT FIFTEEN_APP_ID MATCHES "^[a-z][a-z0-9_]*(\\.[a-z][a-z0-9_]*)+$")
  message(FATAL_ERROR "FIFTEEN_APP_ID \"${FIFTEEN_APP_ID}\" is not a reverse-DNS id in lower case (like net.example.fifteen)")
endif()
if(NOT FIFTEEN_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "FIFTEEN_MAINTAINER \"${FIFTEEN_MAINTAINER}\" is not \"Name <address>\"")
endif()
set(FIFTEEN_TOUR_APP_ID ${FIFTEEN_APP_ID}.tour)
