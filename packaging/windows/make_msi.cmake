cmake_minimum_required(VERSION 3.25)
# Builds MSI from WXS with wixl, holding EXE, README, LICENCE and ICON, as VERSION. The
# product code follows from the version alone, so that every build of a version has the
# same one. (wixl makes a new package code and takes the time for every build.)
string(UUID PRODUCT_CODE NAMESPACE 8C9F410D-0926-4806-A462-81DB0C41A38D NAME "product ${VERSION}" TYPE SHA1 UPPER)

# wixl takes the files by names relative to the source, so they are gathered beside it.
set(STAGE ${MSI}.files)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
foreach(PAIR "${EXE}|ferguson-curve.exe" "${README}|README.txt" "${LICENCE}|LICENSE.txt" "${ICON}|ferguson-curve.ico"
             "${WXS}|ferguson-curve.wxs")
  string(REPLACE "|" ";" PAIR "${PAIR}")
  list(GET PAIR 0 FROM)
  list(GET PAIR 1 NAME)
  file(COPY_FILE ${FROM} ${STAGE}/${NAME})
endforeach()
execute_process(COMMAND ${WIXL} -a x64 -D Version=${VERSION} -D ProductCode=${PRODUCT_CODE} -o ${MSI} ferguson-curve.wxs
                WORKING_DIRECTORY ${STAGE}
                RESULT_VARIABLE FAILED)
if(FAILED)
  file(REMOVE ${MSI})
  message(FATAL_ERROR "wixl could not build ${MSI}")
endif()
